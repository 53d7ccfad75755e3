import { ModelRequests } from '../../shared/messages.js';
import { withRestoredUnsavedFlag } from '../messaging/restoredFlag.js';

// A preview document that went away by itself (its frame moved to another
// document) has taken everything sent to it along. The frame then gets a new
// document, and the current page goes back to the document model as a whole;
// its answer brings the page's blocks and interactions to the new document,
// as for a page restored at start-up, and keeps the unsaved flag it had.
// getPage() -> {definition, unsavedChanges}. Returns the unsubscribe function.
export function resendPageOnReload(queue, { sendToModel, getPage, logger = console }) {
  return queue.onReload(() => {
    const { definition, unsavedChanges } = getPage();
    if (!definition) return;
    try {
      const request = ModelRequests.openDefinition(definition);
      Promise.resolve(sendToModel(withRestoredUnsavedFlag(request, unsavedChanges))).catch((error) =>
        logger.error('[Preview] Failed to send the page again after a reload:', error),
      );
    } catch (error) {
      logger.error('[Preview] Failed to send the page again after a reload:', error);
    }
  });
}
