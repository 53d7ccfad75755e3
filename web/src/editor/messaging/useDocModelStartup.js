import { useCallback, useEffect, useRef, useState } from 'react';
import { ModelRequests } from '../../shared/messages.js';
import { MODEL_READY_EVENT } from './responseHandlers.js';

const READY_MARK = 'startup:ready';

// Once the model is initialised and the broker connected, hands the worker
// the template set (again whenever a different set arrives) and waits for
// its "model_ready". Returns whether the document model is ready, and marks
// the moment it first is ("startup:ready", read by the start-up benchmark).
export function useDocModelStartup(broker, templates, initialised) {
  const [connected, setConnected] = useState(false);
  const [ready, setReady] = useState(false);
  const [sent, setSent] = useState(false);
  const sentSet = useRef(null);

  const sendTemplates = useCallback(
    (set) => {
      if (Object.keys(set).length === 0 || sentSet.current === set) return;
      try {
        broker.sendToModel(ModelRequests.sendTemplates(set));
        sentSet.current = set;
        setSent(true);
      } catch (error) {
        console.error('[useDocModelStartup] Failed to send templates:', error);
      }
    },
    [broker],
  );

  // The answer's listener is in place before the set goes, and the set goes
  // as the broker connects (or at once when it already is), without waiting
  // for another render of the editor.
  useEffect(() => {
    if (!initialised) return undefined;
    const onReady = () => setReady(true);
    document.addEventListener(MODEL_READY_EVENT, onReady);
    const stopWaiting = broker.onConnect(() => {
      setConnected(true);
      sendTemplates(templates);
    });
    return () => {
      stopWaiting();
      document.removeEventListener(MODEL_READY_EVENT, onReady);
    };
  }, [broker, initialised, templates, sendTemplates]);

  const modelReady = connected && ready && sent;
  useEffect(() => {
    if (modelReady && performance.getEntriesByName(READY_MARK, 'mark').length === 0) performance.mark(READY_MARK);
  }, [modelReady]);
  return modelReady;
}
