import { useState } from 'react';
import PropTypes from 'prop-types';
import { useConfig } from '../config/ConfigProvider.jsx';
import { InteractionsState } from '../interactions/InteractionsState.jsx';
import { InteractionViewProvider } from '../interactions/InteractionViewProvider.jsx';
import { ConfirmProvider, Sidebar, useConfirm, useSidebar } from '../layout/index.js';
import { toolbarHeightOf } from '../layout/toolbarStyle.js';
import { BlockPreviewContext } from './BlockPreviewContext.js';
import { Workspace } from './Workspace.jsx';

function ConfirmSlot() {
  const [, Confirm] = useConfirm();
  return <Confirm />;
}

// The editor's frame: the sidebar with its block preview, the workspace and
// the confirmation dialog, inside the interactions model and view.
export function WorkspaceFrame({ backend, t, templates, themesDir, windowSettings, mediaManager, slots }) {
  const { view } = useConfig();
  const sidebar = useSidebar();
  const [blockPreview, setBlockPreview] = useState(null);
  const [sidebarNode, setSidebarNode] = useState(null);
  return (
    <ConfirmProvider t={t}>
      <InteractionsState>
        <InteractionViewProvider>
          <BlockPreviewContext.Provider value={setBlockPreview}>
            <Sidebar
              open={sidebar.sidebarOpen}
              blockPreview={blockPreview}
              toolbarHeight={toolbarHeightOf(view)}
              width={view.sidebar.width}
            >
              <div id="sidebar-content" ref={setSidebarNode} style={{ flex: 1, overflowY: 'auto' }} />
            </Sidebar>
            <Workspace
              backend={backend}
              t={t}
              templates={templates}
              themesDir={themesDir}
              windowSettings={windowSettings}
              mediaManager={mediaManager}
              sidebar={sidebar}
              sidebarNode={sidebarNode}
              slots={slots}
            />
          </BlockPreviewContext.Provider>
          <ConfirmSlot />
        </InteractionViewProvider>
      </InteractionsState>
    </ConfirmProvider>
  );
}

WorkspaceFrame.propTypes = {
  backend: PropTypes.object.isRequired,
  t: PropTypes.func.isRequired,
  templates: PropTypes.objectOf(PropTypes.string).isRequired,
  themesDir: PropTypes.string.isRequired,
  windowSettings: PropTypes.object.isRequired,
  mediaManager: PropTypes.object.isRequired,
  slots: PropTypes.object,
};
