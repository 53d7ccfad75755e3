// The cards of the interactions list, and what the list's Save and Close
// do to the page's interactions and to the preview's markers.
import { TriggerTypes } from '../../../model/pagedef/index.js';
import { recordOf, shownMarkerSteps } from '../interactionRecords.js';
import { nameText } from '../../maps/shownNames.js';

// One item per trigger of the map: {id, name, type, element, actionName,
// once, missing, highlighted}. blockInteractions: getBlockInteractions().
export function listItems({ blockInteractions, pageAnchors = [], triggersMissing = [], highlighted = [] }) {
  const labels = new Map();
  for (const anchor of pageAnchors) if (anchor && !labels.has(anchor.id)) labels.set(anchor.id, anchor.label);
  const { actions, triggers } = blockInteractions;
  // A page file may hold anything where a name belongs: what is no text
  // shows as the record's id (or nothing) instead.
  return Object.entries(triggers).map(([id, trigger]) => {
    const origin = nameText(trigger?.origin);
    const action = recordOf(actions, trigger?.action);
    return {
      id,
      name: nameText(trigger?.name) ?? id,
      type: trigger?.type,
      element: nameText(labels.get(origin)) ?? origin ?? 'none',
      actionName: nameText(action?.name) ?? nameText(trigger?.action) ?? '',
      once: Boolean(trigger?.once),
      missing: triggersMissing.includes(id),
      highlighted: highlighted.includes(id),
    };
  });
}

// The list shows scroll interactions only; click interactions stay in the page.
export const shownItems = (items) => items.filter((item) => item.type === TriggerTypes.scroll);

const entries = (map) => Object.entries(map && typeof map === 'object' ? map : {});

// Marker ids shown by the show-marker steps of the actions aimed at the map.
export function mapMarkerIds(actions, webmapId) {
  const ids = new Set();
  for (const [, action] of entries(actions)) {
    if (action?.target !== webmapId) continue;
    for (const step of shownMarkerSteps(action)) ids.add(step.meta.markerId);
  }
  return ids;
}

// Markers the working copy added to the map that the page does not have:
// the preview drops them when the changes are discarded.
export function markersToDiscard(working, page, webmapId) {
  const kept = mapMarkerIds(page.actions, webmapId);
  return [...mapMarkerIds(working.actions, webmapId)].filter((id) => !kept.has(id));
}
