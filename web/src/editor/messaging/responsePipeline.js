import { MessageTypes } from '../../shared/messages.js';
import { handleResponse } from './responseHandlers.js';
import { exitMiddleware } from './exitMiddleware.js';
import { log } from '../../shared/log.js';

const UNLOGGED_TYPES = new Set([MessageTypes.debug, MessageTypes.error]);

// Failures to the status bar (status-bar targets) or the console; any answer
// without a failure puts the status bar back to "Ready".
export function entryMiddleware(message, ctx) {
  const response = message?.response;
  if (response === undefined || response === null) {
    ctx.warn(`no response (${message?.type ?? String(message)})`, 'Doc Model > Entry Middleware');
  }
  const error = response?.error;
  if (error) {
    if (response.target === 'statusbar') ctx.status.updateStatus(String(error), true);
    else log.error('[Entry Middleware]', error);
  } else {
    ctx.status.resetStatus();
  }
}

// Every message from the worker passes these steps in order.
export function createResponsePipeline(ctx) {
  return function runPipeline(message) {
    if (ctx.isDev && !UNLOGGED_TYPES.has(message?.type)) ctx.debug('response:', '', message);
    try {
      entryMiddleware(message, ctx);
      const hasResponse = message?.response !== undefined && message?.response !== null;
      if (hasResponse || message?.type === MessageTypes.modelReady) handleResponse(message, ctx);
      exitMiddleware(message ?? {}, ctx.getEditorDefinition(), ctx);
      // The answer's markup has been posted to the preview frame, whose
      // scripts run in a task after this one: the page they may stop the
      // editor with is kept before they run.
      ctx.appState.writeSessionNow();
    } finally {
      ctx.groupEnd();
    }
  };
}
