import { useEffect } from 'react';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useDocModelStartup } from '../messaging/useDocModelStartup.js';
import { useResponsePipeline } from '../messaging/useResponsePipeline.js';
import { useDebug } from '../debug/DebugProvider.jsx';

const LOG_CONTEXT = 'Workspace';

// The document model's answers wired to the editor (the response pipeline,
// which fills the block form through setFormValues) and its start-up: the
// templates handed over once the worker is `initialised`. Returns whether
// the model is ready; logs when the model and the preview become ready.
export function useModelWiring({ templates, initialised, stripMedia, setFormValues, previewReady }) {
  const broker = useBroker();
  const { debug } = useDebug();
  useResponsePipeline(broker, { stripMedia, setFormValues });
  const modelReady = useDocModelStartup(broker, templates, initialised);
  useEffect(() => {
    if (modelReady) debug('✅ Document Model Ready', LOG_CONTEXT);
  }, [modelReady, debug]);
  useEffect(() => {
    if (previewReady) debug('✅ Preview Ready', LOG_CONTEXT);
  }, [previewReady, debug]);
  return modelReady;
}
