import PropTypes from 'prop-types';
import { Controller } from 'react-hook-form';
import Checkbox from '@mui/material/Checkbox';
import FormControlLabel from '@mui/material/FormControlLabel';
import Switch from '@mui/material/Switch';

// A switch bound to one field; on while the value is truthy.
export function SwitchField({ control, name, label, disabled = false, onChange }) {
  return (
    <Controller
      name={name}
      control={control}
      render={({ field }) => (
        <FormControlLabel
          label={label}
          disabled={disabled}
          control={
            <Switch
              name={field.name}
              checked={Boolean(field.value)}
              onChange={(event, checked) => {
                field.onChange(checked);
                onChange?.(event, checked);
              }}
              onBlur={field.onBlur}
              inputRef={field.ref}
            />
          }
        />
      )}
    />
  );
}

SwitchField.propTypes = {
  control: PropTypes.object.isRequired,
  name: PropTypes.string.isRequired,
  label: PropTypes.node,
  disabled: PropTypes.bool,
  onChange: PropTypes.func,
};

// A checkbox bound to one field; `vdense` tightens it vertically.
export function CheckboxField({ control, name, label, vdense = false, disabled = false, onChange }) {
  return (
    <Controller
      name={name}
      control={control}
      render={({ field }) => (
        <FormControlLabel
          label={label}
          disabled={disabled}
          sx={{ userSelect: 'none', ...(vdense && { my: '-4px' }) }}
          control={
            <Checkbox
              name={field.name}
              checked={Boolean(field.value)}
              onChange={(event, checked) => {
                field.onChange(checked);
                onChange?.(checked, event);
              }}
              onBlur={field.onBlur}
              inputRef={field.ref}
            />
          }
        />
      )}
    />
  );
}

CheckboxField.propTypes = {
  control: PropTypes.object.isRequired,
  name: PropTypes.string.isRequired,
  label: PropTypes.node,
  vdense: PropTypes.bool,
  disabled: PropTypes.bool,
  onChange: PropTypes.func,
};
