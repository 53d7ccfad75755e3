import { useEffect, useRef, useState } from 'react';
import { ModelRequests } from '../../shared/messages.js';
import { MODEL_READY_EVENT } from './responseHandlers.js';
import { log } from '../../shared/log.js';

// Once the model is initialised and the broker connected, hands the worker
// the template set (again whenever a different set arrives) and waits for
// its "model_ready". Returns whether the document model is ready.
export function useDocModelStartup(broker, templates, initialised) {
  const [connected, setConnected] = useState(false);
  const [ready, setReady] = useState(false);
  const [sent, setSent] = useState(false);
  const sentSet = useRef(null);

  useEffect(() => {
    if (!initialised) return undefined;
    return broker.onConnect(() => setConnected(true));
  }, [broker, initialised]);

  useEffect(() => {
    if (!connected) return undefined;
    const onReady = () => setReady(true);
    document.addEventListener(MODEL_READY_EVENT, onReady);
    return () => document.removeEventListener(MODEL_READY_EVENT, onReady);
  }, [connected]);

  useEffect(() => {
    if (!connected || !initialised) return;
    if (Object.keys(templates).length === 0 || sentSet.current === templates) return;
    try {
      broker.sendToModel(ModelRequests.sendTemplates(templates));
      sentSet.current = templates;
      setSent(true);
    } catch (error) {
      log.error('[useDocModelStartup] Failed to send templates:', error);
    }
  }, [broker, templates, connected, initialised]);

  return connected && ready && sent;
}
