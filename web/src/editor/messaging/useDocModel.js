import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { ModelRequests } from '../../shared/messages.js';
import { useWorker } from '../worker/WorkerProvider.jsx';
import { modelInitRequest } from '../worker/modelInit.js';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { log } from '../../shared/log.js';

// Wires the worker to the broker and initialises the document model once the
// worker exists (unless the entry already did so with the same request, see
// worker/prestartModel.js: then it counts as initialised from the first
// drawing). Returns [send, initialised]; a request sent before the model is
// initialised is dropped with a warning.
export function useDocModel(broker, blockTypes) {
  const { worker, prestarted } = useWorker();
  const { config, isDev } = useConfig();
  const { warn, group, debug } = useDebug();
  const initRequest = useMemo(
    () => modelInitRequest({ blockType: blockTypes, config, isDev }),
    [blockTypes, config, isDev],
  );
  const [initialised, setInitialised] = useState(() => Boolean(prestarted?.initialisedWith(worker, initRequest)));
  const initialisedRef = useRef(initialised);

  useEffect(() => {
    if (!worker) return undefined;
    const onMessage = (event) => broker.onModelMessage(event.data);
    const onMessageError = (event) => warn('Error receiving message:', 'useDocModel', event.data);
    worker.addEventListener('message', onMessage);
    worker.addEventListener('messageerror', onMessageError);
    if (!prestarted?.initialisedWith(worker, initRequest)) worker.postMessage(ModelRequests.initModel(initRequest));
    initialisedRef.current = true;
    setInitialised(true);
    return () => {
      worker.removeEventListener('message', onMessage);
      worker.removeEventListener('messageerror', onMessageError);
      initialisedRef.current = false;
      setInitialised(false);
    };
  }, [worker, prestarted, broker, initRequest, warn]);

  const send = useCallback(
    (message) => {
      if (!initialisedRef.current || !worker) {
        warn('Attempted sendToModel before init', 'useDocModel');
        return;
      }
      group('App <=> Doc Model');
      debug('request:', '', message);
      try {
        worker.postMessage(message);
      } catch (error) {
        log.error('[useDocModel > sendMessage] Failed to send to worker:', error);
        log.error('[useDocModel > sendMessage] Message not delivered:', message);
      }
    },
    [worker, warn, group, debug],
  );

  // Handed to the broker once drawn, before any effect may send through it.
  useLayoutEffect(() => {
    broker.setModelSender(send);
  }, [broker, send]);
  return /** @type {const} */ ([send, initialised]);
}
