import { useEffect, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import TextField from '@mui/material/TextField';
import Tooltip from '@mui/material/Tooltip';
import LocationSearchingIcon from '@mui/icons-material/LocationSearching';
import MyLocationIcon from '@mui/icons-material/MyLocation';
import { usePickRequest } from './useMapRequests.js';

// A picked coordinate as the fields show it.
export const pickedText = (value) => Number(value).toFixed(2);

const NO_ERRORS = Object.freeze({});

const idleSx = { '&:hover': { backgroundColor: 'rgba(25, 118, 210, 0.04)' } };
const activeSx = {
  backgroundColor: '#4caf50',
  color: '#fff',
  borderColor: '#4caf50',
  '&:hover': { backgroundColor: '#45a049', borderColor: '#45a049' },
};

// The "X coord" / "Y coord" fields of a map location with the Pick Location
// button. Controlled: the caller holds the values.
//   x, y            the fields' values (decimal text or numbers)
//   onChange(name, text)   typing; name is 'x' or 'y'
//   mapId           map element id; the button is disabled without one
//   pick            what the button asks the preview: {command, data}, the
//                   pick_map_location or pick_marker_location payload
//   onPick()        the button was pressed, just before the pick is asked
//   onPicked({x, y})  the pick arrived, as texts with 2 fraction digits
//   focused         draw both fields as focused
//   errors          {x, y}: the message shown under a field whose value is refused
// The row's pick is its own: only the answer to the request the button made
// reaches it, and typing a coordinate, another Pick anywhere, or the row
// going stands the request down (useMapRequests.js).
export function CoordinatesRow({
  t,
  x,
  y,
  onChange,
  mapId,
  pick = null,
  onPick = null,
  onPicked,
  focused = false,
  errors = NO_ERRORS,
  names = { x: 'x', y: 'y' },
}) {
  const [tipOpen, setTipOpen] = useState(false);
  const button = useRef(null);
  const request = usePickRequest((point) => {
    if (point) onPicked?.({ x: pickedText(point.x), y: pickedText(point.y) });
  });
  const active = request.armed;
  // The map keeps the pointer's press to itself, so the button would keep its
  // focus once the pick is over, and its tooltip would stay over whatever
  // lies below.
  const [wasActive, setWasActive] = useState(active);
  const [letGo, setLetGo] = useState(0);
  if (wasActive !== active) {
    setWasActive(active);
    if (!active) {
      setTipOpen(false);
      setLetGo((count) => count + 1);
    }
  }
  useEffect(() => {
    if (letGo === 0) return undefined;
    const blur = () => button.current?.blur();
    blur();
    if (!button.current || document.activeElement !== button.current) return undefined;
    // While the preview's frame has the focus, the button cannot let go of
    // it: the window would hand it back when it gets the focus again.
    window.addEventListener('focus', blur, { once: true });
    return () => window.removeEventListener('focus', blur);
  }, [letGo]);

  const press = () => {
    if (!pick) return;
    onPick?.();
    request.arm(pick.command, pick.data);
  };
  const field = (name, label, value) => (
    <TextField
      size="small"
      label={label}
      name={names[name]}
      value={value ?? ''}
      focused={focused || undefined}
      error={Boolean(errors[name])}
      helperText={errors[name] || undefined}
      onChange={(event) => {
        request.standDown();
        onChange?.(name, event.target.value);
      }}
      slotProps={{ inputLabel: { shrink: value !== undefined && value !== null && value !== '' ? true : undefined } }}
      sx={{ flex: 1 }}
    />
  );
  const label = t('block.common.field.coord-button.tooltip', 'Pick Location');
  return (
    <Box sx={{ display: 'flex', alignItems: 'center', gap: 1 }}>
      {field('x', t('block.common.field.x-coord', 'X coord'), x)}
      {field('y', t('block.common.field.y-coord', 'Y coord'), y)}
      <Tooltip title={label} open={tipOpen} onOpen={() => setTipOpen(true)} onClose={() => setTipOpen(false)}>
        <Box component="span" sx={{ cursor: mapId ? 'pointer' : 'not-allowed' }}>
          <Button
            ref={button}
            variant="outlined"
            aria-label={label}
            data-testid="pick-location"
            data-active={active ? 'true' : 'false'}
            disabled={!mapId || !pick}
            onClick={press}
            sx={{ minWidth: 32, width: 32, height: 32, p: 0, ...(active ? activeSx : idleSx) }}
          >
            {active ? <MyLocationIcon fontSize="small" /> : <LocationSearchingIcon fontSize="small" />}
          </Button>
        </Box>
      </Tooltip>
    </Box>
  );
}

CoordinatesRow.propTypes = {
  t: PropTypes.func.isRequired,
  x: PropTypes.oneOfType([PropTypes.string, PropTypes.number]),
  y: PropTypes.oneOfType([PropTypes.string, PropTypes.number]),
  onChange: PropTypes.func,
  mapId: PropTypes.string,
  pick: PropTypes.shape({ command: PropTypes.string.isRequired, data: PropTypes.object.isRequired }),
  onPick: PropTypes.func,
  onPicked: PropTypes.func,
  focused: PropTypes.bool,
  errors: PropTypes.shape({ x: PropTypes.string, y: PropTypes.string }),
  names: PropTypes.shape({ x: PropTypes.string, y: PropTypes.string }),
};
