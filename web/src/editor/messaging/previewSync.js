import { PreviewRequests, previewCommandFor } from '../../shared/messages.js';
import { previewPayloadOf } from '../preview/previewPayload.js';
import { log } from '../../shared/log.js';

export const INTERACTIONS_DELAY_MS = 20;

// Blocks go to the preview on the next turn of the event loop, interactions
// 20 ms after the answer, so the preview has the elements the triggers name.
export function createPreviewSync(broker, schedule = setTimeout) {
  const blocks = (response, type) => {
    if (response?.changed !== true) return;
    const command = previewCommandFor(type);
    const payload = previewPayloadOf(response.html, command, response.target);
    schedule(() => {
      Promise.resolve()
        .then(() => broker.sendBlockToPreview(payload, response.target, command, response.def))
        .catch((error) => log.error('[Response Pipeline] Failed to update the preview:', error));
    }, 0);
  };
  const interactions = (response) => {
    schedule(() => {
      const def = response?.def ?? {};
      PreviewRequests.setInteractions(broker.sendDataToPreview, {
        data: { actions: def.actions ?? {}, triggers: def.triggers ?? {} },
        def,
      });
    }, INTERACTIONS_DELAY_MS);
  };
  return { blocks, interactions };
}
