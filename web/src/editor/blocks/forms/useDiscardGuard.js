import { useUnsavedWork } from '../../unsaved/UnsavedWorkProvider.jsx';
import { Drops } from '../../unsaved/unsavedLayers.js';

// The form frame's `beforeClose` for forms that ask before an edited block
// with unsaved changes is closed: in edit mode it asks the owner of the
// unsaved work, which asks when the form holds changes and keeps the form
// open meanwhile; "Yes" closes the form and the sidebar.
export function useDiscardGuard(edit, close) {
  const work = useUnsavedWork();
  return () => {
    if (!edit || !work.holds(Drops.form)) return true;
    work.askBeforeDropping(Drops.form, close);
    return false;
  };
}
