import { useCallback, useEffect, useRef, useState } from 'react';

// Whether the form's map interactions were saved since its last submit: set
// when the workspace reports a save (and the report is taken back), or when
// the interactions editor closes over a stored block opened for adding;
// cleared by `clear` on submit.
export function useInteractionsSaved({ interactionsSaved, setInteractionsSaved, interactionsMode, formValues, edit }) {
  const [saved, setSaved] = useState(false);

  useEffect(() => {
    if (!interactionsSaved) return;
    setSaved(true);
    setInteractionsSaved(false);
  }, [interactionsSaved, setInteractionsSaved]);

  const wasInInteractions = useRef(interactionsMode);
  useEffect(() => {
    if (wasInInteractions.current && !interactionsMode && formValues?.id && !edit) setSaved(true);
    wasInInteractions.current = interactionsMode;
  }, [interactionsMode, formValues, edit]);

  const clear = useCallback(() => setSaved(false), []);
  return /** @type {const} */ ([saved, clear]);
}
