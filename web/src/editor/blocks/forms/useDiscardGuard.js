import { useFormState } from '../FormStateProvider.jsx';
import { useCloseWithConfirm } from '../../layout/useCloseWithConfirm.js';

// The form frame's `beforeClose` for forms that ask before an edited block
// with unsaved changes is closed: it asks and keeps the form open meanwhile;
// "Yes" closes the form and the sidebar.
export function useDiscardGuard(edit, close, t) {
  const { isDirty } = useFormState();
  const asks = Boolean(edit && isDirty);
  const closeAsking = useCloseWithConfirm(close, asks, t);
  return () => {
    if (!asks) return true;
    closeAsking();
    return false;
  };
}
