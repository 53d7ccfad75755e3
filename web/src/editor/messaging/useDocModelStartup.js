import { useCallback, useEffect, useRef, useState } from 'react';
import { ModelRequests } from '../../shared/messages.js';
import { MODEL_READY_EVENT } from './responseHandlers.js';
import { TimingMarks, markMoment } from '../timing/timingMarks.js';

// Once the model is initialised and the broker connected, hands the worker
// the template set (again whenever a different set arrives) and waits for
// its "model_ready". Returns whether the document model is ready, and marks
// the moment it is (read by the start-up benchmark).
export function useDocModelStartup(broker, templates, initialised) {
  // The model answers "model_ready" only to a template set sent here, so
  // its answer alone says that the broker is connected and the set is in:
  // nothing else re-renders the editor while the model works.
  const [ready, setReady] = useState(false);
  const sentSet = useRef(null);

  const sendTemplates = useCallback(
    (set) => {
      if (Object.keys(set).length === 0 || sentSet.current === set) return;
      try {
        broker.sendToModel(ModelRequests.sendTemplates(set));
        sentSet.current = set;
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
    const stopWaiting = broker.onConnect(() => sendTemplates(templates));
    return () => {
      stopWaiting();
      document.removeEventListener(MODEL_READY_EVENT, onReady);
    };
  }, [broker, initialised, templates, sendTemplates]);

  useEffect(() => {
    if (ready) markMoment(TimingMarks.startupReady);
  }, [ready]);
  return ready;
}
