import { MessageTypes } from '../../shared/messages.js';
import { nameText } from '../maps/shownNames.js';

const text = (value) => (typeof value === 'string' ? value : '');

// The page's anchors as the preview reports them, kept only where they can
// be shown and chosen: an entry needs a text id; its label is shown as text
// (else its id), its tag and block are texts (else empty). Whatever runs in
// the preview can post to the editor, so a report may hold anything.
export function anchorsFromPreview(anchors) {
  return (Array.isArray(anchors) ? anchors : [])
    .filter((anchor) => typeof anchor?.id === 'string' && anchor.id !== '')
    .map((anchor) => ({
      id: anchor.id,
      label: nameText(anchor.label) ?? anchor.id,
      tagName: text(anchor.tagName),
      blockId: text(anchor.blockId),
    }));
}

// Handlers of the preview's reports for the interactions model, by command,
// for the editor's preview listener. interaction: the value of useInteraction.
export function interactionMessageHandlers(interaction) {
  return {
    [MessageTypes.setPageAnchors]: ({ anchors }) => interaction.updatePageAnchors(anchorsFromPreview(anchors)),
    [MessageTypes.triggersMissing]: ({ triggerIds }) =>
      interaction.setTriggersMissing(
        (Array.isArray(triggerIds) ? triggerIds : []).filter((id) => typeof id === 'string'),
      ),
  };
}
