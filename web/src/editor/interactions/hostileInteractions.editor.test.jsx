// @vitest-environment jsdom
// A page file and the preview's reports are content nobody vouches for: the
// interactions they carry may have any shape. The editor shows what it can,
// never breaks on the rest, and writes back what it was given until the
// author changes it.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorPerTest } from '../testing/startEditor.jsx';
import { realModelAnswers } from '../testing/modelAnswers.js';
import {
  byTestId,
  click,
  fromPreview,
  indicator,
  listedIds,
  q,
  savedPage,
  sidebar,
  startOnPage,
} from './interactionsEditor.testutil.jsx';

vi.setConfig({ testTimeout: 90000, hookTimeout: 30000 });

const start = editorPerTest({ beforeEach, afterEach, vi });

const MAP = 'map-a';
const TEXT = 'b-text';
const harbour = { elementId: 'h-harbour', webmapId: MAP, blockId: TEXT };

const page = (actions, triggers) => ({
  version: '1.0',
  locale: 'en-GB',
  theme: 'default',
  title: 'Odd shapes',
  blocks: [
    { type: 'centred', id: TEXT, content: '## Harbour\n\n## Lighthouse' },
    { type: 'webmap91', id: MAP, map: 'coast', server: 'http://127.0.0.1:9/', resolution: 50, coords: { x: 1, y: 2 } },
  ],
  actions,
  triggers,
});

const anchors = [
  { id: 'h-harbour', label: 'Heading (Harbour)', tagName: 'h2', blockId: TEXT },
  { id: 'h-lighthouse', label: 'Heading (Lighthouse)', tagName: 'h2', blockId: TEXT },
];

const errorScreen = () => document.getElementById('workspace') === null;
const cardText = (id) => q(`[data-interaction="${id}"]`).textContent;

async function openAndLeave(id) {
  await click(q(`[data-interaction="${id}"] button[aria-label="Edit"]`));
  expect(errorScreen()).toBe(false);
  expect(byTestId('interaction-name-field')).toBeTruthy();
  await click(byTestId('wizard-next'));
  await click(byTestId('wizard-next'));
  expect(errorScreen()).toBe(false);
  expect(byTestId('action-step')).toBeTruthy();
  await click(byTestId('wizard-back'));
  await click(byTestId('wizard-back'));
  await click(byTestId('wizard-cancel'));
}

describe('interactions of any shape', () => {
  it('shows names, actions and elements that are not text by their ids, and keeps them as they were', async () => {
    const actions = {
      'action-1': { name: { a: 1 }, target: MAP, steps: [{ command: 'pan', params: { x: {}, y: [1] }, meta: 'x' }] },
      'action-2': { name: ['n'], target: MAP, steps: 'not a list' },
    };
    const triggers = {
      'trigger-1': { action: 'action-1', name: { n: 1 }, once: 'yes', origin: 'h-harbour', type: 'scroll' },
      'trigger-2': { action: 'action-2', name: ['x'], origin: { o: 1 }, type: 'scroll' },
    };
    const { editor } = await startOnPage(start, {
      page: page(actions, triggers),
      mapIds: [MAP],
      anchors,
      answer: realModelAnswers(),
    });
    await indicator(editor, harbour);
    expect(errorScreen()).toBe(false);
    expect(listedIds()).toEqual(['trigger-1', 'trigger-2']);
    expect(cardText('trigger-1')).toContain('trigger-1');
    expect(cardText('trigger-2')).toContain('trigger-2');
    for (const id of listedIds()) await openAndLeave(id);
    expect(errorScreen()).toBe(false);
    // Nothing the author did not change is written back differently.
    expect(savedPage().actions).toEqual(actions);
    expect(savedPage().triggers).toEqual(triggers);
  });

  it.each([
    [
      'records that are not records',
      { 'action-1': 'text', 'action-2': null, 'action-3': 7 },
      { 'trigger-1': 42, 'trigger-2': null, 'trigger-3': ['a'] },
    ],
    [
      'steps of any shape',
      {
        'action-1': {
          name: 'Odd',
          target: MAP,
          steps: [
            null,
            3,
            'pan',
            { command: { c: 1 } },
            { command: 'zoom', params: { resolution: 'far' } },
            { command: 'show-marker', params: null, meta: { markerId: { m: 1 } } },
          ],
        },
      },
      { 'trigger-1': { action: 'action-1', name: 'Odd', origin: 'h-harbour', type: 'scroll' } },
    ],
  ])('%s: the list and the wizard draw', async (_name, actions, triggers) => {
    const good = { action: 'action-9', name: 'Kept', origin: 'h-lighthouse', type: 'scroll' };
    const { editor } = await startOnPage(start, {
      page: page(
        { ...actions, 'action-9': { name: 'Kept view', target: MAP, steps: [] } },
        { ...triggers, 'trigger-9': good },
      ),
      mapIds: [MAP],
      anchors,
      answer: realModelAnswers(),
    });
    await indicator(editor, harbour);
    expect(errorScreen()).toBe(false);
    expect(listedIds()).toContain('trigger-9');
    for (const id of listedIds()) await openAndLeave(id);
    expect(errorScreen()).toBe(false);
  });

  it("takes the preview's reports whatever they hold", async () => {
    const good = page(
      {
        'action-1': {
          name: 'Harbour view',
          target: MAP,
          steps: [{ command: 'pan', params: { x: 1, y: 2 }, meta: {} }],
        },
      },
      { 'trigger-1': { action: 'action-1', name: 'Harbour', origin: 'h-harbour', type: 'scroll' } },
    );
    const { editor } = await startOnPage(start, { page: good, mapIds: [MAP], anchors, answer: realModelAnswers() });
    for (const data of [
      {
        command: 'page_anchors',
        anchors: [
          { id: { i: 1 }, label: 'x' },
          { id: 'h-odd', label: { l: 1 }, tagName: ['h2'], blockId: 7 },
          null,
          'x',
        ],
      },
      { command: 'triggers_missing', triggerIds: { t: 1 } },
      { command: 'triggers_missing', triggerIds: [{ t: 1 }, null, 'trigger-1'] },
      { command: 'resolution', id: MAP, payload: 'far' },
      { command: 'resolution', id: { i: 1 }, payload: { p: 1 } },
      { command: 'marker_clicked', id: MAP, markerId: { m: 1 } },
      { command: 'pick_map_location', id: MAP, payload: ['a', {}] },
      { command: 'pick_marker_location', id: MAP, payload: 'x', markerId: { m: 1 } },
      { command: 'map_layers', blockId: { b: 1 }, id: MAP, payload: 'layers' },
      { command: 'fetch_block', id: { i: 1 } },
      { command: 'interaction_highlight', elementId: { e: 1 }, webmapId: [MAP], blockId: null },
      { command: 'move_block_up', id: { i: 1 } },
      null,
      'text',
      42,
    ]) {
      await fromPreview(editor.root, data);
      expect(errorScreen(), JSON.stringify(data)).toBe(false);
    }
    await indicator(editor, harbour);
    expect(listedIds()).toEqual(['trigger-1']);
    // The anchor without a text id is gone; the other shows its id.
    await click(q('[data-interaction="trigger-1"] button[aria-label="Edit"]'));
    await click(byTestId('wizard-next'));
    await act(async () =>
      document
        .getElementById('interaction-trigger')
        .dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })),
    );
    const offered = [...document.querySelectorAll('[role="listbox"] [data-anchor]')].map((o) => o.textContent);
    expect(offered).toEqual(['h-odd']);
    expect(errorScreen()).toBe(false);
    expect(sidebar()).toBeTruthy();
  });
});
