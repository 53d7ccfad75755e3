// Keeping the interactions model in step with the page, and the page's
// interactions in the preview.
import { useEffect, useRef } from 'react';
import equal from 'fast-deep-equal';
import { ModelRequests, PreviewRequests, hashString } from '../../shared/messages.js';
import { useInteraction } from './InteractionsState.jsx';

export function pageInteractionsOf(definition) {
  return { actions: definition?.actions ?? {}, triggers: definition?.triggers ?? {} };
}

// The working copy follows the page whenever the page's actions or triggers
// change (a page created, opened or restored, interactions saved, a map
// block removed) or a map leaves it; while the author edits, the edits stay
// on top of them, less those of the maps that left. Other changes of the
// page leave the working copy alone. mapIds: the element ids of the page's
// maps.
export function useFollowPageInteractions(definition, mapIds) {
  const { followPage } = useInteraction();
  const seen = useRef(undefined);
  const { actions, triggers } = pageInteractionsOf(definition);
  const maps = JSON.stringify(mapIds);
  useEffect(() => {
    const page = { actions, triggers };
    const held = JSON.parse(maps);
    const before = seen.current;
    seen.current = { page, held };
    const left = before ? before.held.filter((id) => !held.includes(id)) : [];
    if (before !== undefined && left.length === 0 && equal(before.page, page)) return;
    followPage(actions, triggers, left);
  }, [actions, triggers, maps, followPage]);
}

// The document model renders click-trigger links and removes a map's
// interactions with the page's actions and triggers as the editor holds
// them: they are sent to it whenever they change here.
export function useModelInteractionsSync({ definition, sendToModel, modelReady }) {
  const { actions, triggers } = pageInteractionsOf(definition);
  const sent = useRef(null);
  useEffect(() => {
    if (!modelReady) return;
    const page = { actions, triggers };
    if (sent.current !== null && equal(sent.current, page)) return;
    sent.current = page;
    sendToModel(ModelRequests.interactionsUpdate(page));
  }, [actions, triggers, modelReady, sendToModel]);
}

// The signed string hash of the interactions' JSON text.
export function interactionsHash(interactions) {
  return hashString(JSON.stringify({ actions: interactions.actions, triggers: interactions.triggers }));
}

// Whether to send: while the model is ready and the page has blocks, when
// the hash differs from the last one sent, or once regardless after a
// restored page was opened. Gives {send, hash, restoredSent}.
export function previewSyncDecision({ lastHash, restoredSent, interactions, modelReady, hasBlocks, restoredPage }) {
  if (!modelReady || !hasBlocks) return { send: false, hash: lastHash, restoredSent };
  const hash = interactionsHash(interactions);
  const again = restoredPage && !restoredSent;
  return { send: again || hash !== lastHash, hash, restoredSent: restoredSent || again };
}

// Sends the working interactions to the preview with "set_interactions"
// whenever they change. sendDataToPreview: the editor's preview sender.
export function useInteractionsPreviewSync({ sendDataToPreview, modelReady, hasBlocks, restoredPage }) {
  const { actions, triggers } = useInteraction();
  const memory = useRef({ lastHash: null, restoredSent: false });
  useEffect(() => {
    const interactions = { actions, triggers };
    const decision = previewSyncDecision({ ...memory.current, interactions, modelReady, hasBlocks, restoredPage });
    memory.current = { lastHash: decision.hash, restoredSent: decision.restoredSent };
    if (decision.send) PreviewRequests.setInteractions(sendDataToPreview, interactions);
  }, [actions, triggers, modelReady, hasBlocks, restoredPage, sendDataToPreview]);
}
