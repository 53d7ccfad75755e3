import { useMemo } from 'react';
import { createBlockSubmit, createDocModelSenders } from './docModelSenders.js';

// The block senders bound to the form state, and the workspace's submit.
export function useBlockSenders({ sendToModel, mediaManager, blockTypes, closeSidebar, setFormValues }) {
  return useMemo(() => {
    const senders = createDocModelSenders({ sendToModel, mediaManager, blockTypes, setFormValues });
    return { ...senders, onSubmit: createBlockSubmit({ closeSidebar, submitToDocModel: senders.submitToDocModel }) };
  }, [sendToModel, mediaManager, blockTypes, setFormValues, closeSidebar]);
}
