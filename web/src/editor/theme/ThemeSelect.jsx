import PropTypes from 'prop-types';
import FormControl from '@mui/material/FormControl';
import InputLabel from '@mui/material/InputLabel';
import MenuItem from '@mui/material/MenuItem';
import Select from '@mui/material/Select';
import { compactMenuProps, compactSelectSx } from './palettes.js';

const LABEL_ID = 'settings-theme-label';

// The "Application theme" choice of the Settings dialog.
export function ThemeSelect({ value, onChange, t }) {
  const label = t('settings.theme.label', 'Application theme');
  return (
    <FormControl size="small" sx={{ minWidth: 200, ...compactSelectSx }}>
      <InputLabel id={LABEL_ID}>{label}</InputLabel>
      <Select
        labelId={LABEL_ID}
        name="theme"
        label={label}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        MenuProps={compactMenuProps}
      >
        <MenuItem value="dark">{t('settings.theme.dark', 'Dark')}</MenuItem>
        <MenuItem value="light">{t('settings.theme.light', 'Light')}</MenuItem>
        <MenuItem value="system">{t('settings.theme.system', 'System')}</MenuItem>
      </Select>
    </FormControl>
  );
}

ThemeSelect.propTypes = {
  value: PropTypes.oneOf(['dark', 'light', 'system']).isRequired,
  onChange: PropTypes.func.isRequired,
  t: PropTypes.func.isRequired,
};
