import { useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import Alert from '@mui/material/Alert';
import Button from '@mui/material/Button';
import Collapse from '@mui/material/Collapse';
import Stack from '@mui/material/Stack';
import TextField from '@mui/material/TextField';
import { normaliseServerUrl } from '../../shared/messages.js';
import { isHostAdmitted, serverUrlProblem } from './hostnames.js';
import { useCspHosts } from './useCspHosts.js';
import { DialogFrame } from './DialogFrame.jsx';

export const serverPropType = PropTypes.shape({
  id: PropTypes.number,
  name: PropTypes.string,
  url: PropTypes.string,
});

// Adds a map server, or edits `server` when one is given. Save hands the
// name and the normalised address (and the id when editing) to `onSave`.
/**
 * @param {{open: boolean, server?: {id?: string, name?: string, url?: string}, onClose: Function,
 *   onSave: (server: object) => void, t: Function, DialogComponent?: import('react').ElementType}} props
 */
export function ServerDialog({ open, server, onClose, onSave, t, DialogComponent = DialogFrame }) {
  const startupHosts = useCspHosts();
  const [name, setName] = useState('');
  const [url, setUrl] = useState('');

  useEffect(() => {
    if (!open) return;
    setName(server?.name ?? '');
    setUrl(server?.url ?? '');
  }, [open, server]);

  const close = (_event, reason) => {
    if (reason === 'backdropClick') return;
    setName('');
    setUrl('');
    onClose();
  };

  const save = () => {
    const saved = { name, url: normaliseServerUrl(url) };
    if (server?.id !== undefined) saved.id = server.id;
    onSave(saved);
    onClose();
  };

  const problem = serverUrlProblem(url);
  const problemText = problem
    ? t('settings.server.url.invalid', 'Enter a web address starting with http:// or https:// and a host name')
    : '';
  const blank = name.trim() === '' || url.trim() === '';
  const newHost =
    !problem && url.trim() !== '' && Array.isArray(startupHosts) && !isHostAdmitted(url.trim(), startupHosts);
  const title = server ? t('settings.server.edit.title', 'Edit server') : t('settings.server.add.title', 'Add server');

  return (
    <DialogComponent
      title={title}
      open={open}
      onClose={close}
      maxWidth="xs"
      t={t}
      actions={
        <>
          <Button variant="outlined" onClick={() => close(undefined, 'closeButton')}>
            {t('common.close', 'Close')}
          </Button>
          <Button variant="outlined" onClick={save} disabled={blank || Boolean(problem)} data-testid="server-save">
            {t('common.save', 'Save')}
          </Button>
        </>
      }
    >
      <Stack spacing={2} sx={{ pt: 1 }}>
        <TextField
          autoFocus
          name="name"
          label={t('settings.server.field.name', 'Name')}
          value={name}
          onChange={(event) => setName(event.target.value)}
          size="small"
        />
        <TextField
          name="url"
          label={t('settings.server.field.url', 'URL')}
          placeholder="http://hostname[:port]"
          value={url}
          error={Boolean(problem)}
          helperText={problemText || undefined}
          onChange={(event) => setUrl(event.target.value)}
          size="small"
        />
        <Collapse in={newHost} unmountOnExit>
          <Alert severity="warning">
            {t('settings.server.restart-notice', 'New hostnames require Folvaren to be restarted')}
          </Alert>
        </Collapse>
      </Stack>
    </DialogComponent>
  );
}

ServerDialog.propTypes = {
  open: PropTypes.bool.isRequired,
  server: serverPropType,
  onClose: PropTypes.func.isRequired,
  onSave: PropTypes.func.isRequired,
  t: PropTypes.func.isRequired,
  DialogComponent: PropTypes.elementType,
};
