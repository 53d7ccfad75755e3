import PropTypes from 'prop-types';
import { StepCommandNames } from '../interactionRecords.js';
import { LayerParams } from './params/LayerParams.jsx';
import { LocationParams } from './params/LocationParams.jsx';
import { MarkerParams } from './params/MarkerParams.jsx';
import { ZoomParams } from './params/ZoomParams.jsx';

const EDITORS = {
  [StepCommandNames.pan]: LocationParams,
  [StepCommandNames.showMarker]: MarkerParams,
  [StepCommandNames.zoom]: ZoomParams,
  [StepCommandNames.hideLayer]: LayerParams,
  [StepCommandNames.showLayer]: LayerParams,
};

// The parameter editor of the working step's command.
export function StepParams(props) {
  const Editor = EDITORS[props.working.command];
  return Editor ? <Editor {...props} /> : null;
}

StepParams.propTypes = {
  working: PropTypes.shape({ command: PropTypes.string }).isRequired,
};
