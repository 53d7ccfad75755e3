import { useCallback, useEffect, useRef, useState } from 'react';
import equal from 'fast-deep-equal';
import { ModelRequests } from '../../shared/messages.js';
import { useWorker } from '../worker/WorkerProvider.jsx';
import { MODEL_READY_EVENT } from './responseHandlers.js';
import { TimingMarks, markMoment } from '../timing/timingMarks.js';
import { log } from '../../shared/log.js';

// Once the model is initialised and the broker connected, hands the worker
// the template set (again whenever a different set arrives) and waits for
// its "model_ready". Returns whether the document model is ready, and marks
// the moment it is (read by the start-up benchmark). A worker the entry
// started early (see worker/prestartModel.js) may have its set and be ready
// before the editor draws: then nothing is sent again and the model counts
// as ready from the first drawing.
export function useDocModelStartup(broker, templates, initialised) {
  const { worker, prestarted } = useWorker();
  // The model answers "model_ready" only to a template set sent here, so
  // its answer alone says that the broker is connected and the set is in:
  // nothing else re-renders the editor while the model works.
  const [ready, setReady] = useState(() => Boolean(prestarted?.isReady(worker)));
  const sentSet = useRef(null);

  const sendTemplates = useCallback(
    (set) => {
      if (Object.keys(set).length === 0 || sentSet.current === set) return;
      const sentEarly = prestarted?.templatesSent(worker);
      if (sentEarly && equal(sentEarly, set) && sentSet.current === null) {
        sentSet.current = set;
        return;
      }
      try {
        broker.sendToModel(ModelRequests.sendTemplates(set));
        sentSet.current = set;
      } catch (error) {
        log.error('[useDocModelStartup] Failed to send templates:', error);
      }
    },
    [broker, prestarted, worker],
  );

  // The answer's listener is in place before the set goes, and the set goes
  // as the broker connects (or at once when it already is), without waiting
  // for another render of the editor.
  useEffect(() => {
    if (!initialised) return undefined;
    const onReady = () => setReady(true);
    document.addEventListener(MODEL_READY_EVENT, onReady);
    const stopEarly = prestarted?.onReady(worker, onReady) ?? (() => {});
    const stopWaiting = broker.onConnect(() => sendTemplates(templates));
    return () => {
      stopWaiting();
      stopEarly();
      document.removeEventListener(MODEL_READY_EVENT, onReady);
    };
  }, [broker, initialised, templates, sendTemplates, prestarted, worker]);

  useEffect(() => {
    if (ready) markMoment(TimingMarks.startupReady);
  }, [ready]);
  return ready;
}
