import PropTypes from 'prop-types';
import { Controller } from 'react-hook-form';
import Checkbox from '@mui/material/Checkbox';
import FormControlLabel from '@mui/material/FormControlLabel';
import Switch from '@mui/material/Switch';

// A labelled on/off control bound to one field; on while the value is truthy.
// `report(event, checked)` runs after the field has changed.
/**
 * @typedef {object} ToggleProps
 * @property {import('react-hook-form').Control<any>} control
 * @property {string} name
 * @property {import('react').ReactNode} [label]
 * @property {boolean} [disabled]
 */

/**
 * @param {ToggleProps & {Control: import('react').ElementType, labelSx?: object,
 *   report?: (event: import('react').ChangeEvent<HTMLInputElement>, checked: boolean) => void}} props
 */
function ToggleField({ Control, control, name, label, disabled, labelSx, report }) {
  return (
    <Controller
      name={name}
      control={control}
      render={({ field }) => (
        <FormControlLabel
          label={label}
          disabled={disabled}
          sx={labelSx}
          control={
            <Control
              name={field.name}
              checked={Boolean(field.value)}
              onChange={(event, checked) => {
                field.onChange(checked);
                report?.(event, checked);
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

ToggleField.propTypes = {
  Control: PropTypes.elementType.isRequired,
  control: PropTypes.object.isRequired,
  name: PropTypes.string.isRequired,
  label: PropTypes.node,
  disabled: PropTypes.bool,
  labelSx: PropTypes.object,
  report: PropTypes.func,
};

const togglePropTypes = {
  control: PropTypes.object.isRequired,
  name: PropTypes.string.isRequired,
  label: PropTypes.node,
  disabled: PropTypes.bool,
  onChange: PropTypes.func,
};

// A switch; `onChange` gets the change event and the new state.
/** @param {ToggleProps & {onChange?: (event: import('react').ChangeEvent<HTMLInputElement>, checked: boolean) => void}} props */
export function SwitchField({ onChange, disabled = false, ...props }) {
  return <ToggleField Control={Switch} disabled={disabled} report={onChange} {...props} />;
}

SwitchField.propTypes = togglePropTypes;

// A checkbox whose label cannot be selected; `vdense` tightens it
// vertically; `onChange` gets the new state and the change event.
/**
 * @param {ToggleProps & {vdense?: boolean,
 *   onChange?: (checked: boolean, event: import('react').ChangeEvent<HTMLInputElement>) => void}} props
 */
export function CheckboxField({ onChange, vdense = false, disabled = false, ...props }) {
  const report = onChange ? (event, checked) => onChange(checked, event) : undefined;
  const labelSx = { userSelect: 'none', ...(vdense && { my: '-4px' }) };
  return <ToggleField Control={Checkbox} disabled={disabled} labelSx={labelSx} report={report} {...props} />;
}

CheckboxField.propTypes = { ...togglePropTypes, vdense: PropTypes.bool };
