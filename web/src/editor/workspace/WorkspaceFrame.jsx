import { InteractionsState } from '../interactions/InteractionsState.jsx';
import { InteractionViewProvider } from '../interactions/InteractionViewProvider.jsx';
import { ConfirmProvider, ConfirmQuestion } from '../layout/ConfirmProvider.jsx';
import { useSidebar } from '../layout/useSidebar.js';
import { Workspace, workspaceInputs } from './Workspace.jsx';

// The editor's frame: the workspace (with its sidebar) and the confirmation
// dialog, inside the interactions model and view.
export function WorkspaceFrame(inputs) {
  const { t } = inputs;
  const sidebar = useSidebar();
  return (
    <ConfirmProvider t={t}>
      <InteractionsState>
        <InteractionViewProvider>
          <Workspace {...inputs} sidebar={sidebar} />
          <ConfirmQuestion />
        </InteractionViewProvider>
      </InteractionsState>
    </ConfirmProvider>
  );
}

WorkspaceFrame.propTypes = workspaceInputs;
