import { model } from '../../../../config/app-config.json';
import { MessageTypes, ModelRequests } from '../../shared/messages.js';
import { workerUrl } from './workerLocation.js';
import { PRODUCTION_ENV } from '../config/configValue.js';

export const startModuleWorker = (url) => new Worker(url, { type: 'module' });

// Starts the document-model worker at the shipped configuration's location
// before the editor's own code has loaded, so that the worker's script loads
// and runs while the editor starts; `start` then hands that worker its init
// request and template set as soon as the entry has them, so that the model
// is ready by the time the editor has drawn.
//
// `createWorker` is the WorkerProvider's: the first call for that same
// address gets the started worker; any other address stops it and starts a
// worker of its own. `heldWorker` tells which worker that first call will
// get, so that the provider can hand it out from its first drawing. The
// editor asks `initialisedWith`, `templatesSent` and `isReady` so as not to
// send again what the worker already has.
export function prestartModel(moduleUrl, { env = PRODUCTION_ENV, start: startWorker = startModuleWorker } = {}) {
  const url = workerUrl(model, env, moduleUrl);
  const early = startWorker(url);
  let handedOver = false;
  // What `start` sent to the early worker, and whether it answered.
  let sent = null;
  let ready = false;
  const waiting = new Set();

  const isEarly = (worker) => worker != null && worker === early;

  return {
    heldWorker: (wanted) => (!handedOver && wanted === url ? early : null),

    createWorker(wanted) {
      if (!handedOver && wanted === url) {
        handedOver = true;
        return early;
      }
      if (!handedOver) {
        handedOver = true;
        early.terminate();
      }
      return startWorker(wanted);
    },

    start(initRequest, templates) {
      if (sent || handedOver) return;
      sent = { init: JSON.stringify(initRequest), templates };
      const onMessage = (event) => {
        if (event.data?.type !== MessageTypes.modelReady) return;
        early.removeEventListener('message', onMessage);
        ready = true;
        for (const callback of [...waiting]) callback();
        waiting.clear();
      };
      early.addEventListener('message', onMessage);
      early.postMessage(ModelRequests.initModel(initRequest));
      early.postMessage(ModelRequests.sendTemplates(templates));
    },

    initialisedWith: (worker, initRequest) =>
      isEarly(worker) && sent !== null && sent.init === JSON.stringify(initRequest),
    templatesSent: (worker) => (isEarly(worker) && sent ? sent.templates : null),
    isReady: (worker) => isEarly(worker) && ready,
    // Calls `callback` once when the early worker has answered; returns the
    // withdrawal.
    onReady(worker, callback) {
      if (!isEarly(worker) || !sent) return () => {};
      if (ready) {
        callback();
        return () => {};
      }
      waiting.add(callback);
      return () => waiting.delete(callback);
    },
  };
}
