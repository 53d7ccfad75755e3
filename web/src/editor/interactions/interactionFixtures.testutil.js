// A page with interactions on two maps, and the model's operations over a
// plain store, for the interactions model's tests.
import { vi } from 'vitest';
import { createInteractionOperations } from './interactionOperations.js';
import { initialInteractionsState, setInteractions, setMapData } from './interactionsState.js';

export const marker = (markerId, x = '1.00', y = '2.00', meta = {}) => ({
  command: 'show-marker',
  params: { x, y },
  meta: { markerId, opacity: 1, colour: '#1976d2', ...meta },
});
export const pan = (x = '10.00', y = '20.00') => ({ command: 'pan', params: { x, y }, meta: {} });
export const zoom = (resolution) => ({ command: 'zoom', params: { resolution }, meta: {} });

// Map "m1" sits in block "b1", map "m2" in block "b2".
export function pageInteractions() {
  return {
    actions: {
      'action-1': { name: 'Fly to hill', steps: [pan(), marker('marker-1')], target: 'm1', concurrent: false },
      'action-2': { name: 'Zoom out', steps: [zoom(500)], target: 'm1', concurrent: false },
      'action-3': { name: 'Other map', steps: [marker('marker-1')], target: 'm2', concurrent: false },
    },
    triggers: {
      'trigger-1': { action: 'action-1', name: 'Hill', once: false, origin: 'heading-hill', type: 'scroll' },
      'trigger-2': { action: 'action-2', name: 'Valley', once: true, origin: 'heading-valley', type: 'scroll' },
      'trigger-3': { action: 'action-3', name: 'River', once: false, origin: 'heading-river', type: 'scroll' },
      'trigger-4': { action: 'action-2', name: 'Link', once: false, origin: '', type: 'click' },
    },
  };
}

export const anchors = () => [
  { id: 'heading-hill', label: 'Hill', tagName: 'h2', blockId: 'b0' },
  { id: 'heading-valley', label: 'Valley', tagName: 'h2', blockId: 'b1' },
  { id: 'heading-river', label: 'River', tagName: 'h2', blockId: 'b2' },
];

// The model working on map m1 of the fixture page.
export function workingOnM1(interactions = pageInteractions()) {
  const state = setInteractions(initialInteractionsState(), interactions.actions, interactions.triggers);
  return {
    ...setMapData(state, 'm1', 'b1', [{ name: 'Roads', baseLayer: false }], [1000, 500]),
    pageAnchors: anchors(),
  };
}

export function fakeLogger() {
  return { warn: vi.fn(), debug: vi.fn(), group: vi.fn(), groupEnd: vi.fn() };
}

// {ops, state(), logger}: the operations over a plain store.
export function modelStore(initial = workingOnM1()) {
  let state = initial;
  const logger = fakeLogger();
  const ops = createInteractionOperations({
    get: () => state,
    set: (next) => {
      state = next;
    },
    logger,
  });
  return { ops, state: () => state, logger };
}
