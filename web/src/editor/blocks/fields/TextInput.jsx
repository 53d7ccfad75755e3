import PropTypes from 'prop-types';
import { Controller } from 'react-hook-form';
import TextField from '@mui/material/TextField';

// A text field bound to one form field, showing its rule's message when it fails.
/**
 * @param {{control: import('react-hook-form').Control<any>, name: string, rules?: object}
 *   & import('@mui/material/TextField').TextFieldProps} props
 */
export function TextInput({ control, name, rules, ...textFieldProps }) {
  return (
    <Controller
      name={name}
      control={control}
      rules={rules}
      render={({ field, fieldState }) => (
        <TextField
          fullWidth
          {...textFieldProps}
          name={field.name}
          value={field.value ?? ''}
          onChange={field.onChange}
          onBlur={field.onBlur}
          inputRef={field.ref}
          error={Boolean(fieldState.error)}
          helperText={fieldState.error?.message ?? textFieldProps.helperText}
        />
      )}
    />
  );
}

TextInput.propTypes = {
  control: PropTypes.object.isRequired,
  name: PropTypes.string.isRequired,
  rules: PropTypes.object,
};
