import { useCallback } from 'react';
import { useConfirm } from './ConfirmProvider.jsx';

// A close function that asks first when there are changes to lose.
export function useCloseWithConfirm(close, hasChanges, t) {
  const openConfirm = useConfirm();
  return useCallback(() => {
    if (!hasChanges) {
      close();
      return;
    }
    openConfirm({
      title: t('sidebar.close.confirm.title', 'Discard Changes'),
      message: t('sidebar.close.confirm.message', 'You have unsaved changes. Close without saving?'),
      onConfirm: close,
    });
  }, [close, hasChanges, t, openConfirm]);
}
