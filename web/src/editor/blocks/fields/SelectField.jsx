import PropTypes from 'prop-types';
import { Controller } from 'react-hook-form';
import Box from '@mui/material/Box';
import Chip from '@mui/material/Chip';
import FormControl from '@mui/material/FormControl';
import FormHelperText from '@mui/material/FormHelperText';
import InputLabel from '@mui/material/InputLabel';
import MenuItem from '@mui/material/MenuItem';
import Select from '@mui/material/Select';
import Tooltip from '@mui/material/Tooltip';
import { selectElementId } from './fieldRules.js';

/**
 * @typedef {{hint?: string, label?: string, badgeContent?: string,
 *   color?: import('@mui/material/Chip').ChipProps['color']}} SelectBadge
 */

/**
 * @typedef {object} SelectFieldProps
 * @property {import('react-hook-form').Control<any>} control
 * @property {string} name
 * @property {import('react').ReactNode} [label]
 * @property {{label: import('react').ReactNode, value: string, badge?: SelectBadge}[]} options
 * @property {boolean} [compact]
 * @property {string} [defaultValue]
 * @property {boolean} [disabled]
 * @property {boolean} [displayEmpty]
 * @property {boolean} [fullWidth]
 * @property {(event: import('@mui/material/Select').SelectChangeEvent) => void} [onChange]
 * @property {object} [rules]
 * @property {boolean} [shrink]
 * @property {import('@mui/material/styles').SxProps} [sx]
 */

// A drop-down list bound to one field.
/** @param {SelectFieldProps} props */
export function SelectField({
  control,
  name,
  label = '',
  options,
  compact = false,
  defaultValue = '',
  disabled = false,
  displayEmpty = false,
  fullWidth = true,
  onChange,
  rules,
  shrink,
  sx,
}) {
  const id = selectElementId(name);
  const values = options.map((option) => option.value);
  return (
    <Controller
      name={name}
      control={control}
      rules={rules}
      render={({ field, fieldState }) => (
        <FormControl fullWidth={fullWidth} disabled={disabled} error={Boolean(fieldState.error)} sx={sx}>
          <InputLabel id={`${id}-label`} shrink={shrink}>
            {label}
          </InputLabel>
          <Select
            id={id}
            labelId={`${id}-label`}
            label={label}
            displayEmpty={displayEmpty}
            value={values.includes(field.value) ? field.value : defaultValue}
            onChange={(event) => {
              field.onChange(event);
              onChange?.(event);
            }}
            onBlur={field.onBlur}
            inputRef={field.ref}
            MenuProps={{ PaperProps: { sx: { maxHeight: compact ? 280 : 300 } } }}
          >
            {options.map((option) => (
              <MenuItem key={String(option.value)} value={option.value}>
                <Box sx={{ display: 'flex', justifyContent: 'space-between', width: '100%' }}>
                  {option.label}
                  {option.badge && (
                    <Tooltip title={option.badge.hint ?? ''}>
                      <Chip
                        size="small"
                        label={option.badge.label ?? option.badge.badgeContent ?? ''}
                        color={option.badge.color ?? 'default'}
                        sx={{ ml: 1 }}
                      />
                    </Tooltip>
                  )}
                </Box>
              </MenuItem>
            ))}
          </Select>
          {fieldState.error && fieldState.isTouched && <FormHelperText>{fieldState.error.message}</FormHelperText>}
        </FormControl>
      )}
    />
  );
}

SelectField.propTypes = {
  control: PropTypes.object.isRequired,
  name: PropTypes.string.isRequired,
  label: PropTypes.node,
  options: PropTypes.arrayOf(PropTypes.shape({ label: PropTypes.node, value: PropTypes.any, badge: PropTypes.object }))
    .isRequired,
  compact: PropTypes.bool,
  defaultValue: PropTypes.any,
  disabled: PropTypes.bool,
  displayEmpty: PropTypes.bool,
  fullWidth: PropTypes.bool,
  onChange: PropTypes.func,
  rules: PropTypes.object,
  shrink: PropTypes.bool,
  sx: PropTypes.object,
};
