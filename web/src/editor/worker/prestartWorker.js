import { model } from '../../../../config/app-config.json';
import { workerUrl } from './workerLocation.js';

export const startModuleWorker = (url) => new Worker(url, { type: 'module' });

// Starts the document-model worker at the shipped configuration's location
// before the editor's own code has loaded, so that the worker's script loads
// and runs while the editor starts. Returns the `createWorker` for the
// WorkerProvider: the first call for that same address gets the started
// worker; any other address stops it and starts a worker of its own.
export function prestartWorker(moduleUrl, { env = 'prod', start = startModuleWorker } = {}) {
  const url = workerUrl(model, env, moduleUrl);
  let early = start(url);
  return (wanted) => {
    const held = early;
    early = null;
    if (held && wanted === url) return held;
    held?.terminate();
    return start(wanted);
  };
}
