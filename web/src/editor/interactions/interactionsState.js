// The interactions model's state: the working copy of the page's actions and
// triggers with the snapshot it started from, the map being worked on, the
// wizard's active action and trigger, and what the preview reports.
//
// While the wizard is open, `actions` and `triggers` are the wizard's own
// copy (it may create, rename and delete actions), and `wizardBase` holds
// the list's working copy as it was when the wizard opened: Finish keeps the
// wizard's copy, leaving it any other way puts the list's back.
import equal from 'fast-deep-equal';
import { blankAction, blankTrigger } from './interactionRecords.js';

export function initialInteractionsState() {
  return {
    actions: {},
    triggers: {},
    snapshot: { actions: {}, triggers: {} },
    interactionsMode: false,
    webmapId: null,
    blockId: null,
    mapLayers: [],
    zoomSeries: [],
    mapName: null,
    serverUrl: null,
    activeAction: blankAction(),
    activeTrigger: blankTrigger(),
    editedTriggerId: null,
    pageAnchors: [],
    triggersMissing: [],
    // Every action and trigger id this editor has seen or handed out: new
    // ids are never taken from among them.
    usedIds: [],
    // The list's working copy while the wizard is open, else null.
    wizardBase: null,
  };
}

const mapOrEmpty = (value) => (value !== null && typeof value === 'object' && !Array.isArray(value) ? value : {});
const listOrEmpty = (value) => (Array.isArray(value) ? value : []);

// The ids of the records in the maps, added to those already seen.
export function withUsedIds(usedIds, ...maps) {
  const ids = new Set(usedIds);
  const before = ids.size;
  for (const map of maps) for (const id of Object.keys(map)) ids.add(id);
  return ids.size === before ? usedIds : [...ids];
}

// The action ids the triggers name, as keys: an action missing from the page
// still has its id taken by the triggers that wait for it.
const namedActions = (triggers) =>
  Object.fromEntries(
    Object.values(triggers)
      .map((trigger) => trigger?.action)
      .filter((id) => typeof id === 'string' && id !== '')
      .map((id) => [id, true]),
  );

// The working copy and the snapshot both become the given interactions; a
// wizard's own copy goes.
export function setInteractions(state, actions, triggers) {
  const working = { actions: mapOrEmpty(actions), triggers: mapOrEmpty(triggers) };
  const usedIds = withUsedIds(state.usedIds, working.actions, working.triggers, namedActions(working.triggers));
  return { ...state, ...working, snapshot: working, usedIds, wizardBase: null };
}

// The list's working copy: the wizard's base while the wizard is open.
export const listCopy = (state) => state.wizardBase ?? { actions: state.actions, triggers: state.triggers };

// `ours` (the working copy, started from `base`) laid over `theirs` (the
// page): what the author added or changed wins, what the author deleted
// goes, and everything else is the page's own.
export function mergeRecords(base, ours, theirs) {
  const merged = { ...theirs };
  for (const id of new Set([...Object.keys(base), ...Object.keys(ours)])) {
    const inBase = Object.hasOwn(base, id);
    if (!Object.hasOwn(ours, id)) {
      if (inBase) delete merged[id];
    } else if (!inBase || !equal(base[id], ours[id])) {
      merged[id] = ours[id];
    }
  }
  return merged;
}

// The page's interactions with the author's edits of a copy (the list's
// working copy unless given) applied to them.
export function mergedWithPage(state, page, copy = listCopy(state)) {
  const { snapshot } = state;
  return {
    actions: mergeRecords(snapshot.actions, copy.actions, mapOrEmpty(page?.actions)),
    triggers: mergeRecords(snapshot.triggers, copy.triggers, mapOrEmpty(page?.triggers)),
  };
}

// The page changed. Outside interactions mode the working copy starts again
// from the page's interactions; while the author edits, the edits are kept
// on top of them, except those of the maps that left the page (`leftMaps`,
// their element ids): such a map takes its actions, edited or new, and the
// triggers that start them along, as it does out of the page. When the map
// being worked on leaves, the editor goes with it: the working copy starts
// again from the page. A wizard's own copy follows the page the same way.
export function followPage(state, actions, triggers, leftMaps = []) {
  if (!state.interactionsMode || leftMaps.includes(state.webmapId)) return setInteractions(state, actions, triggers);
  const page = { actions: mapOrEmpty(actions), triggers: mapOrEmpty(triggers) };
  const follow = (copy) => {
    const merged = mergedWithPage(state, page, copy);
    return leftMaps.length > 0
      ? withoutActionsAimedAt(merged, leftMaps, [copy.actions, state.snapshot.actions])
      : merged;
  };
  const kept = follow({ actions: state.actions, triggers: state.triggers });
  const wizardBase = state.wizardBase ? follow(state.wizardBase) : null;
  return { ...setInteractions(state, page.actions, page.triggers), ...kept, wizardBase };
}

// `interactions` without the actions aimed at the maps, and without the
// triggers that name such an action: one aimed at them here, or, gone from
// here already, in `before` (the records the interactions were made from).
// A trigger that was waiting for a missing action stays.
function withoutActionsAimedAt(interactions, mapIds, before) {
  const gone = new Set(mapIds);
  const aimedAway = (action) => gone.has(action?.target);
  const dropped = (id) =>
    Object.hasOwn(interactions.actions, id)
      ? aimedAway(interactions.actions[id])
      : before.some((actions) => Object.hasOwn(actions, id) && aimedAway(actions[id]));
  const keep = (map, stays) => Object.fromEntries(Object.entries(map).filter(([, record]) => stays(record)));
  return {
    actions: keep(interactions.actions, (action) => !aimedAway(action)),
    triggers: keep(interactions.triggers, (trigger) => !dropped(trigger?.action)),
  };
}

// Whether the list's working copy differs from the page's interactions it
// started from.
export function hasChanges(state) {
  const copy = listCopy(state);
  return !equal(copy.actions, state.snapshot.actions) || !equal(copy.triggers, state.snapshot.triggers);
}

export function getInteractions(state) {
  return { actions: state.actions, triggers: state.triggers };
}

export function setMapData(state, webmapId, blockId, layers = [], zoomSeries = [], mapName = null, serverUrl = null) {
  return {
    ...state,
    webmapId: webmapId ?? null,
    blockId: blockId ?? null,
    mapLayers: listOrEmpty(layers),
    zoomSeries: listOrEmpty(zoomSeries),
    mapName: mapName ?? null,
    serverUrl: serverUrl ?? null,
  };
}

// The wizard starts again: blank action and trigger, no stored trigger edited.
export function resetState(state) {
  return {
    ...state,
    activeAction: blankAction(),
    activeTrigger: blankTrigger(),
    editedTriggerId: null,
  };
}

// The wizard's own copy goes: the list's working copy is back as it was
// when the wizard opened.
export function dropWizardCopy(state) {
  return state.wizardBase ? { ...state, ...state.wizardBase, wizardBase: null } : state;
}

export function enterInteractionsMode(state) {
  return state.interactionsMode ? state : { ...state, interactionsMode: true };
}

// The snapshot stays as it is, so leaving does not by itself count as a
// change to the page.
export function exitInteractionsMode(state) {
  return { ...resetState(dropWizardCopy(state)), interactionsMode: false };
}

export function setTriggersMissing(state, triggerIds) {
  const list = listOrEmpty(triggerIds);
  return equal(list, state.triggersMissing) ? state : { ...state, triggersMissing: list };
}

// Anchors as the preview reports them; an equal list changes nothing.
// onChange(previous, next) is told of a real change.
export function updatePageAnchors(state, anchors, onChange) {
  const list = listOrEmpty(anchors);
  if (equal(list, state.pageAnchors)) return state;
  onChange?.(state.pageAnchors, list);
  return { ...state, pageAnchors: list };
}
