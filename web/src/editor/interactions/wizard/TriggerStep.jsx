import { useEffect } from 'react';
import PropTypes from 'prop-types';
import Alert from '@mui/material/Alert';
import Checkbox from '@mui/material/Checkbox';
import FormControl from '@mui/material/FormControl';
import FormControlLabel from '@mui/material/FormControlLabel';
import InputLabel from '@mui/material/InputLabel';
import MenuItem from '@mui/material/MenuItem';
import Select from '@mui/material/Select';
import Stack from '@mui/material/Stack';
import { TriggerTypes } from '../../../model/pagedef/index.js';
import { triggerOptions } from './triggerOptions.js';

// The element that starts the interaction, and whether it runs once.
export function TriggerStep({ t, trigger, pageAnchors, setTriggerElement, setTriggerOnce }) {
  const options = triggerOptions(pageAnchors, trigger.type);
  const isScroll = trigger.type !== TriggerTypes.click;
  const label = isScroll
    ? t('interactions.origin.scroll', 'Scroll trigger')
    : t('interactions.origin.click', 'Click trigger');
  const only = options.length === 1 ? options[0].value : null;

  // A scroll trigger with a single possible element takes it by itself.
  useEffect(() => {
    if (isScroll && !trigger.origin && only) setTriggerElement(only);
  }, [isScroll, trigger.origin, only, setTriggerElement]);

  const values = options.map((option) => option.value);
  return (
    <Stack spacing={1}>
      <FormControl fullWidth size="small" disabled={options.length === 0}>
        <InputLabel id="interaction-trigger-label">{label}</InputLabel>
        <Select
          id="interaction-trigger"
          labelId="interaction-trigger-label"
          label={label}
          value={values.includes(trigger.origin) ? trigger.origin : ''}
          onChange={(event) => setTriggerElement(event.target.value)}
          sx={{ height: 40 }}
        >
          {options.map((option) => (
            <MenuItem key={option.value} value={option.value} data-anchor={option.value}>
              {option.label}
            </MenuItem>
          ))}
        </Select>
      </FormControl>
      <FormControlLabel
        label={t('interactions.once', 'Run once')}
        control={<Checkbox checked={Boolean(trigger.once)} onChange={(_event, checked) => setTriggerOnce(checked)} />}
      />
      {options.length === 0 && (
        <Alert severity="warning">
          {t(
            'interactions.help.no_triggers',
            'No triggers found. Add a heading to your page to initiate an interaction.',
          )}
        </Alert>
      )}
    </Stack>
  );
}

TriggerStep.propTypes = {
  t: PropTypes.func.isRequired,
  trigger: PropTypes.object.isRequired,
  pageAnchors: PropTypes.array.isRequired,
  setTriggerElement: PropTypes.func.isRequired,
  setTriggerOnce: PropTypes.func.isRequired,
};
