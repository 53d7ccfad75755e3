import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { ModelRequests } from '../../shared/messages.js';
import { useWorker } from '../worker/WorkerProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { MIME_TYPES } from '../media/mediaTypes.js';

// Wires the worker to the broker and initialises the document model once the
// worker exists. Returns [send, initialised]; a request sent before the model
// is initialised is dropped with a warning.
export function useDocModel(broker, blockTypes) {
  const { worker } = useWorker();
  const { config, isDev } = useConfig();
  const { warn, group, debug } = useDebug();
  const [initialised, setInitialised] = useState(false);
  const initialisedRef = useRef(false);

  useEffect(() => {
    if (!worker) return undefined;
    const onMessage = (event) => broker.onModelMessage(event.data);
    const onMessageError = (event) => warn('Error receiving message:', 'useDocModel', event.data);
    worker.addEventListener('message', onMessage);
    worker.addEventListener('messageerror', onMessageError);
    worker.postMessage(
      ModelRequests.initModel({
        blockType: blockTypes,
        docVersion: config.definition.version,
        isDev,
        mimeTypes: { ...MIME_TYPES },
      }),
    );
    initialisedRef.current = true;
    setInitialised(true);
    return () => {
      worker.removeEventListener('message', onMessage);
      worker.removeEventListener('messageerror', onMessageError);
      initialisedRef.current = false;
      setInitialised(false);
    };
  }, [worker, broker, blockTypes, config, isDev, warn]);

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
        console.error('[useDocModel > sendMessage] Failed to send to worker:', error);
        console.error('[useDocModel > sendMessage] Message not delivered:', message);
      }
    },
    [worker, warn, group, debug],
  );

  // Handed to the broker once drawn, before any effect may send through it.
  useLayoutEffect(() => {
    broker.setModelSender(send);
  }, [broker, send]);
  return [send, initialised];
}
