import { MessageTypes } from '../../shared/messages.js';

// Handlers of the preview's reports for the interactions model, by command,
// for the editor's preview listener. interaction: the value of useInteraction.
export function interactionMessageHandlers(interaction) {
  return {
    [MessageTypes.setPageAnchors]: ({ anchors }) => interaction.updatePageAnchors(anchors),
    [MessageTypes.triggersMissing]: ({ triggerIds }) => interaction.setTriggersMissing(triggerIds),
  };
}
