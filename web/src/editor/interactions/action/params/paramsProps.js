import PropTypes from 'prop-types';

// What every parameter editor receives from the step editor. `setWorking`
// takes an updater of the working step; `ghost` is a ref holding the marker
// the editor placed in the preview, if any.
export const paramsPropTypes = {
  t: PropTypes.func.isRequired,
  original: PropTypes.object.isRequired,
  working: PropTypes.object.isRequired,
  setWorking: PropTypes.func.isRequired,
  interaction: PropTypes.object.isRequired,
  zoomSeries: PropTypes.arrayOf(PropTypes.number).isRequired,
  send: PropTypes.func.isRequired,
  ghost: PropTypes.shape({ current: PropTypes.any }).isRequired,
};

// Updater that sets parameters of the working step.
export const withParams = (members) => (step) => ({ ...step, params: { ...step.params, ...members } });
