import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Slider from '@mui/material/Slider';
import TextField from '@mui/material/TextField';
import Typography from '@mui/material/Typography';
import { clampTyped } from './fieldRules.js';

// A slider with a number box beside it; both report through `onChange`
// (value, {shouldDirty: true}), the box after clamping what was typed.
export function SliderWithNumber({ label, min, max, step = 1, value, disabled = false, onChange }) {
  const report = (next) => onChange(next, { shouldDirty: true });
  return (
    <Box>
      <Typography variant="caption">{label}</Typography>
      <Box sx={{ display: 'flex', alignItems: 'center', gap: 2 }}>
        <Slider
          min={min}
          max={max}
          step={step}
          value={Number(value) || 0}
          disabled={disabled}
          onChange={(_event, next) => report(next)}
          sx={{ flex: 1 }}
        />
        <TextField
          type="number"
          size="small"
          value={value}
          disabled={disabled}
          onChange={(event) => report(clampTyped(event.target.value, min, max))}
          slotProps={{ htmlInput: { min, max, step } }}
          sx={{ width: 170 }}
        />
      </Box>
    </Box>
  );
}

SliderWithNumber.propTypes = {
  label: PropTypes.node,
  min: PropTypes.number.isRequired,
  max: PropTypes.number.isRequired,
  step: PropTypes.number,
  value: PropTypes.oneOfType([PropTypes.number, PropTypes.string]).isRequired,
  disabled: PropTypes.bool,
  onChange: PropTypes.func.isRequired,
};
