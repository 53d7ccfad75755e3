// The interactions model's state: the working copy of the page's actions and
// triggers with the snapshot it started from, the map being worked on, the
// wizard's active action and trigger, and what the preview reports.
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
  };
}

const mapOrEmpty = (value) => (value !== null && typeof value === 'object' && !Array.isArray(value) ? value : {});
const listOrEmpty = (value) => (Array.isArray(value) ? value : []);

// The working copy and the snapshot both become the given interactions.
export function setInteractions(state, actions, triggers) {
  const working = { actions: mapOrEmpty(actions), triggers: mapOrEmpty(triggers) };
  return { ...state, ...working, snapshot: working };
}

export function hasChanges(state) {
  return !equal(state.actions, state.snapshot.actions) || !equal(state.triggers, state.snapshot.triggers);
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
  return { ...state, activeAction: blankAction(), activeTrigger: blankTrigger(), editedTriggerId: null };
}

export function enterInteractionsMode(state) {
  return state.interactionsMode ? state : { ...state, interactionsMode: true };
}

// The snapshot stays as it is, so leaving does not by itself count as a
// change to the page.
export function exitInteractionsMode(state) {
  return { ...resetState(state), interactionsMode: false };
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
