import FormControl from '@mui/material/FormControl';
import InputLabel from '@mui/material/InputLabel';
import MenuItem from '@mui/material/MenuItem';
import Select from '@mui/material/Select';
import { overlayLayers } from '../stepEditing.js';
import { paramsPropTypes, withParams } from './paramsProps.js';

// The layer a hide-layer or show-layer step acts on.
export function LayerParams({ t, working, setWorking, interaction }) {
  const names = overlayLayers(interaction.mapLayers).map((layer) => layer.name);
  const label = t('interactions.layer', 'Layer');
  const value = working.params?.layer;
  return (
    <FormControl fullWidth size="small">
      <InputLabel id="step-layer-label">{label}</InputLabel>
      <Select
        id="step-layer"
        labelId="step-layer-label"
        label={label}
        value={names.includes(value) ? value : ''}
        onChange={(event) => setWorking(withParams({ layer: event.target.value }))}
      >
        {names.map((name) => (
          <MenuItem key={name} value={name} data-layer={name}>
            {name}
          </MenuItem>
        ))}
      </Select>
    </FormControl>
  );
}

LayerParams.propTypes = paramsPropTypes;
