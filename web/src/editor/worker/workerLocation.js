export const DEFAULT_WORKER_SRC = '/src/modelWorker.js';

// Where the document-model worker's script lives for this environment,
// resolved against the address of the editor's entry (the page's own).
export function workerUrl(modelConfig, env, moduleUrl) {
  const src = modelConfig?.src?.[env] ?? DEFAULT_WORKER_SRC;
  return new URL(src, moduleUrl).href;
}
