import { useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Divider from '@mui/material/Divider';
import IconButton from '@mui/material/IconButton';
import Stack from '@mui/material/Stack';
import Tooltip from '@mui/material/Tooltip';
import Typography from '@mui/material/Typography';
import AddIcon from '@mui/icons-material/Add';
import RestoreIcon from '@mui/icons-material/SettingsBackupRestore';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { ThemeSelect } from '../theme/ThemeSelect.jsx';
import { ServerStore } from './ServerStore.js';
import { ServerDialog } from './ServerDialog.jsx';
import { ServerList } from './ServerList.jsx';
import { DialogFrame } from './DialogFrame.jsx';
import { serverRecords } from './serverList.js';
import { versionText } from './versionText.js';
import { settingsDialogPropTypes } from './settingsDialogProps.js';
import { log } from '../../shared/log.js';

// What the dialog shows about the installation when it opens: the
// application version and whether the installer lists servers to restore.
function useInstallFacts(open, backend) {
  const [facts, setFacts] = useState({ version: '', canRestore: false });
  useEffect(() => {
    if (!open) return undefined;
    let live = true;
    Promise.resolve()
      .then(() => backend.getVersion())
      .then(
        (version) => live && setFacts((old) => ({ ...old, version: String(version ?? '') })),
        (error) => log.error('Failed to get the application version:', error),
      );
    Promise.resolve()
      .then(() => backend.readInstallConfig())
      .then(
        (config) => serverRecords(config?.webmap).length > 0,
        () => false,
      )
      .then((canRestore) => live && setFacts((old) => ({ ...old, canRestore })));
    return () => {
      live = false;
    };
  }, [open, backend]);
  return facts;
}

// The Settings dialog: the map servers and the application theme. The
// native allowed hosts follow the stored servers through BoundSettingsDialog,
// which lives as long as the editor.
export function SettingsDialog({
  open,
  onClose,
  t,
  setTheme,
  userTheme,
  openConfirm,
  DialogComponent = DialogFrame,
  store = ServerStore.getInstance(),
}) {
  const backend = useBackendAPI();
  const config = useConfig();
  const [servers, setServers] = useState(() => store.getWebMapServers());
  const [editor, setEditor] = useState({ open: false, server: undefined });
  const [themeChoice, setThemeChoice] = useState(userTheme ?? 'system');
  const { version, canRestore } = useInstallFacts(open, backend);

  useEffect(() => {
    setServers(store.getWebMapServers());
    return store.onServersChanged(() => setServers(store.getWebMapServers()));
  }, [store]);

  useEffect(() => {
    if (open) setThemeChoice(userTheme ?? 'system');
  }, [open, userTheme]);

  const close = (_event, reason) => {
    if (reason === 'backdropClick') return;
    if (themeChoice !== (userTheme ?? 'system')) setTheme(themeChoice);
    onClose();
  };

  const saveServer = (server) => {
    if (editor.server) store.removeWebMapServer(editor.server.id);
    store.addWebMapServer(server, !editor.server);
  };

  const confirmDelete = (server) =>
    openConfirm({
      title: t('settings.servers.delete.title', 'Delete Web Map Server'),
      message: t('settings.servers.delete.message', 'Are you sure you want to delete server "{name}"?', {
        name: server.name,
      }),
      defaultAction: 'cancel',
      onConfirm: () => store.removeWebMapServer(server.id),
    });

  const confirmRestore = () =>
    openConfirm({
      title: t('settings.servers.restore.title', 'Restore Default Servers'),
      message: t('settings.servers.restore.message', 'Are you sure you want to restore the default servers?'),
      defaultAction: 'cancel',
      onConfirm: () => store.restoreInstallConfigServers(backend),
    });

  const restoreHint = canRestore
    ? t('settings.servers.restore', 'Restore default server')
    : t('settings.servers.restore.none', 'No default servers found');

  return (
    <>
      <DialogComponent
        title={t('settings.title', 'Settings')}
        open={open}
        onClose={close}
        maxWidth={false}
        fullWidth
        t={t}
        actions={
          <Stack direction="row" alignItems="center" sx={{ width: '100%' }}>
            <Typography
              variant="caption"
              color="text.secondary"
              sx={{ flexGrow: 1, pl: 2 }}
              data-testid="settings-version"
            >
              {versionText(version, config, t)}
            </Typography>
            <Button variant="outlined" onClick={() => close(undefined, 'closeButton')}>
              {t('common.close', 'Close')}
            </Button>
          </Stack>
        }
      >
        <Stack direction="row" alignItems="center" spacing={1}>
          <Typography variant="subtitle1" sx={{ flexGrow: 1 }}>
            {t('settings.servers.title', 'KVX WebMap servers')}
          </Typography>
          <Tooltip title={restoreHint}>
            <span>
              <IconButton aria-label={restoreHint} disabled={!canRestore} onClick={confirmRestore}>
                <RestoreIcon />
              </IconButton>
            </span>
          </Tooltip>
          <Button
            variant="outlined"
            startIcon={<AddIcon />}
            onClick={() => setEditor({ open: true, server: undefined })}
            data-testid="settings-add-server"
          >
            {t('settings.servers.add', 'Add Server')}
          </Button>
        </Stack>
        <ServerList
          servers={servers}
          onEdit={(server) => setEditor({ open: true, server })}
          onDelete={confirmDelete}
          t={t}
        />
        <Divider sx={{ my: 2 }} />
        <Box>
          <ThemeSelect value={themeChoice} onChange={setThemeChoice} t={t} />
        </Box>
      </DialogComponent>
      <ServerDialog
        open={editor.open}
        server={editor.server}
        onClose={() => setEditor((current) => ({ ...current, open: false }))}
        onSave={saveServer}
        t={t}
        DialogComponent={DialogComponent}
      />
    </>
  );
}

SettingsDialog.propTypes = {
  open: PropTypes.bool.isRequired,
  onClose: PropTypes.func.isRequired,
  ...settingsDialogPropTypes,
};
