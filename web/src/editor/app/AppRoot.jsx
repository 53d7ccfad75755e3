import { useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import LinearProgress from '@mui/material/LinearProgress';
import { EditorThemeProvider } from '../theme/EditorThemeProvider.jsx';
import { MapStateProvider } from '../maps/MapStateProvider.jsx';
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
import { WorkspaceFrame } from '../workspace/WorkspaceFrame.jsx';
import '../layout/main.css';

// The application root: the broker's media manager, the interface theme, the
// settings store, the themes folder and the template set; a loading bar until
// the settings store is open, then the workspace with the map state.
export function AppRoot({ t }) {
  const { blockType, view } = useConfig();
  const backend = useBackendAPI();
  const shell = useShell();

  const [mediaManager] = useState(() => new MediaManager(blockType, backend.openFileAsBase64));
  const [limits] = useState(() => splitLimits(view, document.documentElement.clientWidth));
  const windowSettings = useWindowSettings(shell.loadStore, limits, t);
  const themesDir = useThemesDir(backend.getThemesDir);
  const templates = useTemplates(backend.openTemplate, blockType);

  if (!windowSettings) {
    return (
      <Box id="main-container">
        <EditorThemeProvider>
          <LinearProgress />
        </EditorThemeProvider>
      </Box>
    );
  }

  return (
    <Box id="main-container">
      <EditorThemeProvider>
        <MessageBrokerProvider mediaManager={mediaManager}>
          <EditorProvider initialStatus={t('editor.status.ready', 'Ready')}>
            <MapStateProvider>
              <WorkspaceFrame
                backend={backend}
                t={t}
                templates={templates}
                themesDir={themesDir}
                windowSettings={windowSettings}
                mediaManager={mediaManager}
              />
            </MapStateProvider>
          </EditorProvider>
        </MessageBrokerProvider>
      </EditorThemeProvider>
    </Box>
  );
}

AppRoot.propTypes = {
  t: PropTypes.func.isRequired,
};
