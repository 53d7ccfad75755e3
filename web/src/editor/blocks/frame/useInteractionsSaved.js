import { useCallback, useEffect, useRef, useState } from 'react';

// Whether the form's map interactions were saved since its last submit: set
// when the workspace reports a save made for this form's block (the
// report, the block's id, is then taken back), or when the interactions
// editor closes over a stored block opened for adding; cleared by `clear`
// on submit. A report made for another block is not this form's.
export function useInteractionsSaved({ interactionsSaved, setInteractionsSaved, interactionsMode, formValues, edit }) {
  const [saved, setSaved] = useState(false);

  const blockId = formValues?.id || null;
  useEffect(() => {
    if (!interactionsSaved || interactionsSaved !== blockId) return;
    setSaved(true);
    setInteractionsSaved(null);
  }, [interactionsSaved, blockId, setInteractionsSaved]);

  const wasInInteractions = useRef(interactionsMode);
  useEffect(() => {
    if (wasInInteractions.current && !interactionsMode && formValues?.id && !edit) setSaved(true);
    wasInInteractions.current = interactionsMode;
  }, [interactionsMode, formValues, edit]);

  const clear = useCallback(() => setSaved(false), []);
  return /** @type {const} */ ([saved, clear]);
}
