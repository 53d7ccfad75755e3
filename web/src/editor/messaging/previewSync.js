import { PreviewRequests } from '../../shared/messages.js';
import { previewUpdatesOf } from '../preview/previewPayload.js';
import { TimingMarks, markMoment } from '../timing/timingMarks.js';
import { log } from '../../shared/log.js';

export const INTERACTIONS_DELAY_MS = 20;

// Blocks go to the preview as the answer arrives, before the editor stores
// the page, so the frame's task comes before the editor's redraw;
// interactions follow 20 ms after the answer, so the preview has the
// elements the triggers name.
export function createPreviewSync(broker, schedule = setTimeout) {
  const failed = (error) => log.error('[Response Pipeline] Failed to update the preview:', error);
  const blocks = (response, type) => {
    if (response?.changed !== true) return;
    markMoment(TimingMarks.modelAnswer);
    for (const { command, payload, target } of previewUpdatesOf(response, type)) {
      try {
        Promise.resolve(broker.sendBlockToPreview(payload, target, command, response.def)).catch(failed);
      } catch (error) {
        failed(error);
      }
    }
  };
  // shown: the interactions to show, when not those of the response's page.
  const interactions = (response, shown = undefined) => {
    schedule(() => {
      const def = response?.def ?? {};
      PreviewRequests.setInteractions(broker.sendDataToPreview, {
        data: shown ?? { actions: def.actions ?? {}, triggers: def.triggers ?? {} },
        def,
      });
    }, INTERACTIONS_DELAY_MS);
  };
  // A whole new page (opened, new or restored) comes next: nothing of the
  // page before may see it, so it goes to a document of its own.
  const newPage = () => {
    try {
      broker.newPreviewDocument();
    } catch (error) {
      failed(error);
    }
  };
  return { blocks, interactions, newPage };
}
