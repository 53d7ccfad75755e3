// A story page with two maps and the headings that drive them, and the
// author's steps in the interactions editor over it, for the tests that
// drive the whole editor.
import { act } from 'react';
import { expect } from 'vitest';
import { type } from '../testing/render.jsx';
import { answer, byTestId, choose, click, dialogGone, q, startOnPage } from './interactionsEditor.testutil.jsx';

export const MAP_A = 'map-a';
export const MAP_B = 'map-b';
export const TEXT = 'b-text';
const marker1 = {
  command: 'show-marker',
  params: { x: '5.00', y: '6.00' },
  meta: { markerId: 'marker-1', opacity: 1, colour: '#1976d2' },
};
export const harbourAction = { name: 'Harbour view', target: MAP_A, concurrent: false, steps: [marker1] };
export const pierAction = {
  name: 'Pier view',
  target: MAP_A,
  concurrent: false,
  steps: [{ command: 'pan', params: { x: '7.00', y: '8.00' }, meta: {} }],
};
// Read from a page file that leaves `concurrent` out.
export const lighthouseAction = {
  name: 'Lighthouse view',
  target: MAP_B,
  steps: [{ command: 'zoom', params: { resolution: 10 }, meta: {} }],
};
export const trigger = (action, name, origin) => ({ action, name, once: false, origin, type: 'scroll' });
export const harbourTrigger = trigger('action-1', 'Harbour', 'h-harbour');
export const lighthouseTrigger = trigger('action-2', 'Lighthouse', 'h-lighthouse');
// Its action is missing and its heading is gone: it belongs to no map.
export const lostTrigger = trigger('action-3', 'Lost', 'h-gone');

export const mapBlock = (id, x, y) => ({
  type: 'webmap91',
  id,
  map: 'coast',
  server: 'http://127.0.0.1:9/',
  resolution: 50,
  coords: { x, y },
});

export function storyPage({ actions = {}, triggers = {} } = {}) {
  return {
    version: '1.0',
    locale: 'en-GB',
    theme: 'default',
    title: 'Harbour Walk',
    blocks: [
      { type: 'centred', id: TEXT, content: '## Harbour\n\n## Lighthouse\n\n## Pier' },
      mapBlock(MAP_A, 100, 200),
      mapBlock(MAP_B, 300, 400),
    ],
    actions: { 'action-1': harbourAction, 'action-2': lighthouseAction, ...actions },
    triggers: { 'trigger-1': harbourTrigger, 'trigger-2': lighthouseTrigger, 'trigger-3': lostTrigger, ...triggers },
  };
}

export const storyAnchors = ['harbour', 'lighthouse', 'pier'].map((name) => ({
  id: `h-${name}`,
  label: `Heading (${name})`,
  tagName: 'h2',
  blockId: TEXT,
}));

// Starts the editor (`start`, as editorPerTest gives it) on the page.
export const openStory = (start, page = storyPage(), options = {}) =>
  startOnPage(start, { page, mapIds: [MAP_A, MAP_B], anchors: storyAnchors, ...options });
export const harbour = { elementId: 'h-harbour', webmapId: MAP_A, blockId: TEXT };
export const lighthouse = { elementId: 'h-lighthouse', webmapId: MAP_B, blockId: TEXT };

export const stepEditor = () => byTestId('step-editor');
export const stepField = (name) => stepEditor().querySelector(`input[name="${name}"]`);
export const formField = (name) => q(`form[data-block-form] input[name="${name}"]`);

export async function deleteListed(id) {
  await click(q(`[data-interaction="${id}"] button[aria-label="Delete"]`));
  await answer('Yes');
  await dialogGone();
}

// From the list: a new interaction named `name` on the heading `anchor`,
// with a new action, up to its steps.
export async function newInteraction(name, anchor, actionName) {
  await click(byTestId('interaction-add'));
  await type(q('[data-testid="interaction-name-field"]'), name);
  await click(byTestId('wizard-next'));
  await choose('interaction-trigger', `[data-anchor="${anchor}"]`);
  await click(byTestId('wizard-next'));
  await click(byTestId('action-create'));
  await type(q('[data-testid="action-name-field"]'), actionName);
  await click(byTestId('action-name-save'));
}

export async function editListed(id) {
  await click(q(`[data-interaction="${id}"] button[aria-label="Edit"]`));
  await click(byTestId('wizard-next'));
  await click(byTestId('wizard-next'));
}

export async function typeStep(command, x, y) {
  await click(byTestId('step-add'));
  await choose('step-command', `[data-command="${command}"]`);
  await type(stepField('x'), x);
  await type(stepField('y'), y);
}

// Waits, in real time, for what the editor does after an answer of the
// model (the preview hears of interactions 20 ms after it).
export async function until(done) {
  for (let round = 0; round < 100 && !done(); round++) {
    await act(async () => new Promise((resolve) => setTimeout(resolve, 20)));
  }
  expect(done()).toBeTruthy();
}
