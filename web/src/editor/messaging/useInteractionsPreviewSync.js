import { useEffect, useRef } from 'react';
import { PreviewRequests, hashString } from '../../model/messages.js';

// Keeps the preview's actions and triggers in step with the editor's: while
// the model is ready and the page has blocks, sends them whenever their JSON
// text hashes differently from what was last sent, and once more right after
// a page has been restored from the session.
export function useInteractionsPreviewSync({ sendDataToPreview, actions, triggers, modelReady, hasBlocks, restoredPage }) {
  const lastHash = useRef(null);
  const restoredSent = useRef(false);
  const hash = hashString(JSON.stringify({ actions, triggers }));

  useEffect(() => {
    if (!modelReady || !hasBlocks) return;
    const resend = restoredPage && !restoredSent.current;
    if (hash === lastHash.current && !resend) return;
    if (resend) restoredSent.current = true;
    lastHash.current = hash;
    PreviewRequests.setInteractions(sendDataToPreview, { actions, triggers });
    // actions and triggers change exactly when their hash does.
  }, [hash, modelReady, hasBlocks, restoredPage, sendDataToPreview]);
}
