import { useState } from 'react';
import { InteractionsState } from '../interactions/InteractionsState.jsx';
import { InteractionViewProvider } from '../interactions/InteractionViewProvider.jsx';
import { ConfirmProvider, useConfirm, useSidebar } from '../layout/index.js';
import { BlockPreviewContext } from './BlockPreviewContext.js';
import { Workspace, workspaceInputs } from './Workspace.jsx';

function ConfirmSlot() {
  const [, Confirm] = useConfirm();
  return <Confirm />;
}

// The editor's frame: the workspace (with its sidebar) and the confirmation
// dialog, inside the interactions model and view and the block preview that
// the sidebar shows.
export function WorkspaceFrame(inputs) {
  const { t } = inputs;
  const sidebar = useSidebar();
  const [blockPreview, setBlockPreview] = useState(null);
  return (
    <ConfirmProvider t={t}>
      <InteractionsState>
        <InteractionViewProvider>
          <BlockPreviewContext.Provider value={setBlockPreview}>
            <Workspace {...inputs} sidebar={sidebar} blockPreview={blockPreview} />
          </BlockPreviewContext.Provider>
          <ConfirmSlot />
        </InteractionViewProvider>
      </InteractionsState>
    </ConfirmProvider>
  );
}

WorkspaceFrame.propTypes = workspaceInputs;
