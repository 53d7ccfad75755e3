import { useMemo } from 'react';
import { createBlockSubmit, createDocModelSenders } from './docModelSenders.js';
import { useBlockRegistry } from './BlockRegistryProvider.jsx';

// The block senders bound to the form state, and the workspace's submit.
export function useBlockSenders({ sendToModel, mediaManager, blockTypes, closeSidebar, setFormValues }) {
  const { convertFormValues } = useBlockRegistry();
  return useMemo(() => {
    const senders = createDocModelSenders({ sendToModel, mediaManager, blockTypes, convertFormValues, setFormValues });
    return { ...senders, onSubmit: createBlockSubmit({ closeSidebar, submitToDocModel: senders.submitToDocModel }) };
  }, [sendToModel, mediaManager, blockTypes, convertFormValues, setFormValues, closeSidebar]);
}
