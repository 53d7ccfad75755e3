import { InteractionsState } from '../interactions/InteractionsState.jsx';
import { InteractionViewProvider } from '../interactions/InteractionViewProvider.jsx';
import { ConfirmProvider, ConfirmQuestion } from '../layout/ConfirmProvider.jsx';
import { useSidebar } from '../layout/useSidebar.js';
import { UnsavedWorkProvider } from '../unsaved/UnsavedWorkProvider.jsx';
import { Workspace, workspaceInputs } from './Workspace.jsx';

// The editor's frame: the workspace (with its sidebar) and the confirmation
// dialog, inside the owner of the author's unsaved work and the
// interactions model and view.
export function WorkspaceFrame(inputs) {
  const { t } = inputs;
  const sidebar = useSidebar();
  return (
    <ConfirmProvider t={t}>
      <UnsavedWorkProvider t={t}>
        <InteractionsState>
          <InteractionViewProvider>
            <Workspace {...inputs} sidebar={sidebar} />
            <ConfirmQuestion />
          </InteractionViewProvider>
        </InteractionsState>
      </UnsavedWorkProvider>
    </ConfirmProvider>
  );
}

WorkspaceFrame.propTypes = workspaceInputs;
