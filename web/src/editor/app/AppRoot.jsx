import { useState } from 'react';
import PropTypes from 'prop-types';
import { EditorThemeProvider } from '../theme/EditorThemeProvider.jsx';
import { MapStateProvider } from '../maps/MapStateProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useWorker } from '../worker/WorkerProvider.jsx';
import { useBlockRegistry } from '../blocks/BlockRegistryProvider.jsx';
import { MediaManager } from '../media/MediaManager.js';
import { MessageBrokerProvider } from '../messaging/MessageBrokerProvider.jsx';
import { EditorProvider } from '../status/EditorProvider.jsx';
import { useTemplates } from './useTemplates.js';
import { useThemesDir } from './useThemesDir.js';
import { WorkspaceFrame } from '../workspace/WorkspaceFrame.jsx';
import mainStyles from '../layout/main.css?inline';
import { addStyleSheet } from '../layout/styleSheets.js';

addStyleSheet(mainStyles);

// The application root: the broker's media manager, the interface theme, the
// window settings (opened before the first drawing), the themes folder and
// the template set, around the workspace with the map state.
export function AppRoot({ t, windowSettings }) {
  const { blockType } = useConfig();
  const backend = useBackendAPI();
  const { worker, prestarted } = useWorker();
  const { typeRegistry } = useBlockRegistry();
  const [earlySet] = useState(() => prestarted?.templatesSent(worker) ?? null);

  const [mediaManager] = useState(
    () =>
      new MediaManager(typeRegistry, blockType, backend.registerMedia, new Map(), {
        releaseMedia: backend.releaseMedia,
      }),
  );
  const themesDir = useThemesDir(backend.getThemesDir);
  const templates = useTemplates(backend.openTemplate, blockType, earlySet);

  return (
    <div id="main-container">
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
    </div>
  );
}

AppRoot.propTypes = {
  t: PropTypes.func.isRequired,
  windowSettings: PropTypes.object.isRequired,
};
