import { useState } from 'react';
import { useConfig } from '../config/ConfigProvider.jsx';
import { InteractionsState } from '../interactions/InteractionsState.jsx';
import { InteractionViewProvider } from '../interactions/InteractionViewProvider.jsx';
import { ConfirmProvider, Sidebar, useConfirm, useSidebar } from '../layout/index.js';
import { toolbarHeightOf } from '../layout/toolbarStyle.js';
import { BlockPreviewContext } from './BlockPreviewContext.js';
import { Workspace, workspaceInputs } from './Workspace.jsx';

function ConfirmSlot() {
  const [, Confirm] = useConfirm();
  return <Confirm />;
}

// The editor's frame: the sidebar with its block preview, the workspace and
// the confirmation dialog, inside the interactions model and view.
export function WorkspaceFrame(inputs) {
  const { t } = inputs;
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
            <Workspace {...inputs} sidebar={sidebar} sidebarNode={sidebarNode} />
          </BlockPreviewContext.Provider>
          <ConfirmSlot />
        </InteractionViewProvider>
      </InteractionsState>
    </ConfirmProvider>
  );
}

WorkspaceFrame.propTypes = workspaceInputs;
