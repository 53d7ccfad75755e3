import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Slider from '@mui/material/Slider';
import Typography from '@mui/material/Typography';
import { Controller } from 'react-hook-form';
import { nearestPosition, seriesValueAt, steppedPosition } from './fieldRules.js';

const identity = (value) => value;
const stepSx = { cursor: 'pointer', userSelect: 'none', px: 1 };

// Picks one value of a series (the resolutions of a map's coordinate system).
/**
 * @param {{series?: number[], value: number, t?: Function, defaultValue?: number, invertSeries?: boolean,
 *   step?: number, title?: import('react').ReactNode, valueFormatter?: (value: number) => import('react').ReactNode,
 *   onChange: (value: number) => void, onChangeCommitted?: (value: number) => void}} props
 */
export function ZoomSlider({
  series: given,
  value,
  t,
  defaultValue = 50,
  invertSeries = false,
  step = 1,
  title,
  valueFormatter = identity,
  onChange,
  onChangeCommitted,
}) {
  const series = invertSeries ? [...(given ?? [])].reverse() : (given ?? []);
  const position = nearestPosition(series, value);
  const valueAt = (at) => seriesValueAt(series, at, defaultValue);
  const stepBy = (delta) => {
    const next = steppedPosition(series, position, delta);
    if (next === position) return;
    onChange?.(valueAt(next));
    onChangeCommitted?.(valueAt(next));
  };
  return (
    <Box>
      <Box sx={{ display: 'flex', justifyContent: 'space-between' }}>
        <Typography variant="caption">{title}</Typography>
        <Typography variant="caption">
          {t('block.common.field.zoom.resolution', 'Resolution')}:
          <Box component="span" sx={{ display: 'inline-block', width: 70, textAlign: 'right' }}>
            {value}
          </Box>
        </Typography>
      </Box>
      <Box sx={{ display: 'flex', alignItems: 'center' }}>
        <Typography sx={stepSx} onClick={() => stepBy(-step)}>
          -
        </Typography>
        <Slider
          min={0}
          max={Math.max(series.length - 1, 0)}
          step={step}
          marks
          value={position}
          valueLabelDisplay="auto"
          valueLabelFormat={valueFormatter}
          onChange={(_event, at) => onChange?.(valueAt(at))}
          onChangeCommitted={(_event, at) => onChangeCommitted?.(valueAt(at))}
        />
        <Typography sx={stepSx} onClick={() => stepBy(step)}>
          +
        </Typography>
      </Box>
    </Box>
  );
}

ZoomSlider.propTypes = {
  series: PropTypes.arrayOf(PropTypes.number),
  value: PropTypes.number,
  t: PropTypes.func.isRequired,
  defaultValue: PropTypes.number,
  invertSeries: PropTypes.bool,
  step: PropTypes.number,
  title: PropTypes.node,
  valueFormatter: PropTypes.func,
  onChange: PropTypes.func,
  onChangeCommitted: PropTypes.func,
};

// The zoom slider bound to a form field.
export function ZoomField({ control, name = 'zoom', ...sliderProps }) {
  return (
    <Controller
      name={name}
      control={control}
      render={({ field }) => (
        <ZoomSlider {...sliderProps} value={field.value} onChange={(next) => field.onChange(next)} />
      )}
    />
  );
}

ZoomField.propTypes = {
  control: PropTypes.object.isRequired,
  name: PropTypes.string,
};
