import PropTypes from 'prop-types';
import TextField from '@mui/material/TextField';
import { nameText } from '../../maps/shownNames.js';

// The interaction's name. Enter moves on once the name holds a character.
export function NameStep({ t, trigger, setTriggerType, onNext }) {
  return (
    <TextField
      size="small"
      fullWidth
      autoFocus
      label={t('interactions.name', 'Name')}
      placeholder={t('interactions.name.placeholder', 'Interaction name')}
      value={nameText(trigger.name) ?? ''}
      onChange={(event) => setTriggerType(event.target.value, trigger.type)}
      onKeyDown={(event) => {
        if (event.key !== 'Enter') return;
        event.preventDefault();
        if (/\S/.test(trigger.name ?? '')) onNext();
      }}
      inputProps={{ 'data-testid': 'interaction-name-field' }}
    />
  );
}

NameStep.propTypes = {
  t: PropTypes.func.isRequired,
  trigger: PropTypes.object.isRequired,
  setTriggerType: PropTypes.func.isRequired,
  onNext: PropTypes.func.isRequired,
};
