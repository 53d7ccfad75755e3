import { useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import Alert from '@mui/material/Alert';
import Button from '@mui/material/Button';
import Divider from '@mui/material/Divider';
import Grid from '@mui/material/Grid2';
import MenuItem from '@mui/material/MenuItem';
import TextField from '@mui/material/TextField';
import FolderOpenIcon from '@mui/icons-material/FolderOpen';
import { DraggableDialog, openAddress } from '../layout/index.js';
import { SelectFile as FileButton } from '../blocks/fields/SelectFile.jsx';
import { createBrowseFile } from '../blocks/browseFile.js';
import { chooseFavicon } from './faviconChoice.js';
import { themeOptions, themesRevealPath } from './themeList.js';
import { log } from '../../shared/log.js';

const platformBrowseFile = createBrowseFile();

const startingValues = (values) => ({
  favicon: values.favicon ?? '',
  theme: values.theme ?? 'default',
  title: values.title ?? '',
});

// The Page Options dialog: the page's title, icon and theme. Save hands the
// three to onSave; Close, Escape and a click outside apply nothing.
// SelectFile, browseFile and reveal replace the file button, the file dialog
// and the file-manager opener (tests).
/**
 * @param {{values: {favicon?: string, theme?: string, title?: string}, listThemeFiles: () => Promise<string[]>, themesDir: string,
 *   onSave: (values: object) => void, onClose: () => void, open: boolean, saveLabel: import('react').ReactNode, closeLabel: string,
 *   title: import('react').ReactNode, maxWidth?: import('@mui/material/Dialog').DialogProps['maxWidth'],
 *   t: (key: string, fallback: string) => string,
 *   SelectFile?: import('react').ElementType, browseFile?: Function, reveal?: (path: string) => void}} props
 */
export function PageOptionsDialog({
  values,
  listThemeFiles,
  themesDir,
  onSave,
  onClose,
  open,
  saveLabel,
  closeLabel,
  title,
  maxWidth = 'sm',
  t,
  SelectFile = FileButton,
  browseFile = platformBrowseFile,
  reveal = openAddress,
}) {
  const [fields, setFields] = useState(() => startingValues(values));
  const [themeNames, setThemeNames] = useState([]);
  const { favicon, theme, title: pageTitle } = values;

  // The fields follow the page, and start again from it at every opening.
  useEffect(() => {
    setFields(startingValues({ favicon, theme, title: pageTitle }));
  }, [favicon, theme, pageTitle, open]);

  useEffect(() => {
    if (!open) return undefined;
    let current = true;
    Promise.resolve()
      .then(listThemeFiles)
      .then((names) => {
        if (current && Array.isArray(names)) setThemeNames(names.map(String));
      })
      .catch((error) => log.error('Failed to fetch theme files:', error));
    return () => {
      current = false;
    };
  }, [open, listThemeFiles]);

  const set = (key) => (value) => setFields((f) => ({ ...f, [key]: value }));
  const pickFavicon = async () => {
    const path = await chooseFavicon(browseFile, t);
    if (path) set('favicon')(path);
  };
  const openThemesFolder = () => {
    const path = themesRevealPath(themesDir, themeNames);
    if (path === null) log.warn('Themes directory is not available');
    else reveal(path);
  };

  return (
    <DraggableDialog
      open={open}
      title={title}
      onClose={onClose}
      onSave={() => onSave({ ...fields })}
      saveLabel={saveLabel}
      closeLabel={closeLabel}
      maxWidth={maxWidth}
      fullWidth
      t={t}
    >
      <Divider sx={{ mb: 2 }} />
      <Grid container spacing={2} columns={12} alignItems="center">
        <Grid size={7}>
          <TextField
            fullWidth
            size="small"
            label={t('pageoptions.field.page-title', 'Page title')}
            value={fields.title}
            onChange={(event) => set('title')(event.target.value)}
            slotProps={{ htmlInput: { 'data-testid': 'page-title' } }}
          />
        </Grid>
        <Grid size={5} sx={{ display: 'flex', justifyContent: 'flex-end' }}>
          <SelectFile
            caption={fields.favicon || t('pageoptions.field.favicon.select', 'Set Page Icon')}
            onClick={pickFavicon}
            allowClear
            onClear={() => set('favicon')('')}
            t={t}
          />
        </Grid>
        <Grid size={7}>
          <TextField
            select
            fullWidth
            size="small"
            label={t('pageoptions.field.theme', 'Page theme')}
            value={themeNames.includes(fields.theme) ? fields.theme : ''}
            onChange={(event) => set('theme')(event.target.value)}
            slotProps={{ htmlInput: { 'data-testid': 'page-theme' } }}
          >
            {themeOptions(themeNames).map((option) => (
              <MenuItem key={option.value} value={option.value}>
                {option.label}
              </MenuItem>
            ))}
          </TextField>
        </Grid>
        <Grid size={5}>
          <Button fullWidth variant="outlined" startIcon={<FolderOpenIcon />} onClick={openThemesFolder}>
            {t('pageoptions.open-themes-folder', 'Open Page Themes')}
          </Button>
        </Grid>
        <Grid size={12}>
          <Alert severity="info">
            {t('pageoptions.themes-folder.hint', 'Add new themes by placing a CSS file in the themes directory')}
          </Alert>
        </Grid>
      </Grid>
      <Divider sx={{ mt: 2 }} />
    </DraggableDialog>
  );
}

PageOptionsDialog.propTypes = {
  values: PropTypes.shape({ favicon: PropTypes.string, theme: PropTypes.string, title: PropTypes.string }).isRequired,
  listThemeFiles: PropTypes.func.isRequired,
  themesDir: PropTypes.string.isRequired,
  onSave: PropTypes.func.isRequired,
  onClose: PropTypes.func.isRequired,
  open: PropTypes.bool.isRequired,
  saveLabel: PropTypes.node.isRequired,
  closeLabel: PropTypes.node.isRequired,
  title: PropTypes.node.isRequired,
  maxWidth: PropTypes.oneOf(['xs', 'sm', 'md', 'lg', 'xl', false]),
  t: PropTypes.func.isRequired,
  SelectFile: PropTypes.elementType,
  browseFile: PropTypes.func,
  reveal: PropTypes.func,
};
