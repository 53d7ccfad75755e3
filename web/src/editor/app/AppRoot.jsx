import { useMemo, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import LinearProgress from '@mui/material/LinearProgress';
import { ThemeProvider, createTheme } from '@mui/material/styles';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useShell } from '../shell/ShellProvider.jsx';
import { MediaManager } from '../media/MediaManager.js';
import { MessageBrokerProvider } from '../messaging/MessageBrokerProvider.jsx';
import { EditorProvider } from '../status/EditorProvider.jsx';
import { splitLimits } from '../settings/windowSettings.js';
import { useWindowSettings } from '../settings/useWindowSettings.js';
import { useTemplates } from './useTemplates.js';
import { useThemesDir } from './useThemesDir.js';
import { Workspace } from '../workspace/Workspace.jsx';

// The application root: the broker's media manager, the component theme, the
// settings store, the themes folder and the template set; a loading bar until
// the settings store is open, then the workspace.
export function AppRoot({ t }) {
  const { blockType, view } = useConfig();
  const backend = useBackendAPI();
  const shell = useShell();

  const [mediaManager] = useState(() => new MediaManager(blockType, backend.openFileAsBase64));
  const theme = useMemo(() => createTheme(), []);
  const [limits] = useState(() => splitLimits(view, document.documentElement.clientWidth));
  const windowSettings = useWindowSettings(shell.loadStore, limits);
  const themesDir = useThemesDir(backend.getThemesDir);
  const templates = useTemplates(backend.openTemplate, blockType);

  if (!windowSettings) {
    return (
      <Box id="main-container">
        <ThemeProvider theme={theme}>
          <LinearProgress />
        </ThemeProvider>
      </Box>
    );
  }

  return (
    <Box id="main-container">
      <ThemeProvider theme={theme}>
        <MessageBrokerProvider mediaManager={mediaManager}>
          <EditorProvider initialStatus={t('editor.status.ready', 'Ready')}>
            <Workspace
              backend={backend}
              t={t}
              templates={templates}
              themesDir={themesDir}
              windowSettings={windowSettings}
            />
          </EditorProvider>
        </MessageBrokerProvider>
      </ThemeProvider>
    </Box>
  );
}

AppRoot.propTypes = {
  t: PropTypes.func.isRequired,
};
