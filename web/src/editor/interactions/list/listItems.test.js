import { describe, expect, it } from 'vitest';
import { listItems, markersToDiscard, shownItems } from './listItems.js';

const marker = (markerId) => ({ command: 'show-marker', params: { x: '1', y: '2' }, meta: { markerId } });

describe('list items', () => {
  const blockInteractions = {
    actions: { 'action-1': { name: 'Fly', target: 'map-a' }, 'action-2': { name: '', target: 'map-a' } },
    triggers: {
      'trigger-1': { name: 'Harbour', type: 'scroll', origin: 'heading-h', action: 'action-1', once: true },
      'trigger-2': { name: '', type: 'scroll', origin: 'heading-gone', action: 'action-2' },
      'trigger-3': { name: 'Link', type: 'click', origin: '', action: 'action-9' },
    },
  };
  const items = listItems({
    blockInteractions,
    pageAnchors: [{ id: 'heading-h', label: 'Heading (Harbour)', tagName: 'h2', blockId: 'b1' }],
    triggersMissing: ['trigger-2'],
    highlighted: ['trigger-1'],
  });

  it.each([
    [
      'a named trigger with its element label and action name',
      0,
      {
        id: 'trigger-1',
        name: 'Harbour',
        element: 'Heading (Harbour)',
        actionName: 'Fly',
        once: true,
        missing: false,
        highlighted: true,
      },
    ],
    [
      'an unnamed trigger under its id, its origin and its action id',
      1,
      {
        id: 'trigger-2',
        name: 'trigger-2',
        element: 'heading-gone',
        actionName: 'action-2',
        once: false,
        missing: true,
        highlighted: false,
      },
    ],
    [
      'a trigger without origin and with a missing action',
      2,
      { id: 'trigger-3', name: 'Link', element: 'none', actionName: 'action-9', type: 'click' },
    ],
  ])('lists %s', (_name, index, expected) => {
    expect(items[index]).toMatchObject(expected);
  });

  it('shows scroll interactions only', () => {
    expect(shownItems(items).map((item) => item.id)).toEqual(['trigger-1', 'trigger-2']);
  });
});

describe('discarding the list', () => {
  it('drops from the preview only the markers that the page does not show on the map', () => {
    const withMarkers = {
      actions: {
        a: { target: 'map-a', steps: [marker('marker-1')] },
        b: { target: 'map-b', steps: [marker('marker-7')] },
      },
    };
    const working = {
      actions: {
        a: { target: 'map-a', steps: [marker('marker-1'), marker('marker-2')] },
        c: { target: 'map-b', steps: [marker('marker-3')] },
      },
    };
    expect(markersToDiscard(working, withMarkers, 'map-a')).toEqual(['marker-2']);
  });
});
