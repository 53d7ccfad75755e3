import { describe, expect, it } from 'vitest';
import { triggersOfElement } from './interactionView.js';
import { pageInteractions } from './interactionFixtures.testutil.js';

describe('triggers started by an element', () => {
  const interactions = pageInteractions();
  interactions.triggers['trigger-5'] = {
    action: 'action-1',
    name: 'Hill again',
    once: false,
    origin: 'heading-hill',
    type: 'scroll',
  };
  it.each([
    ['heading-hill', ['trigger-1', 'trigger-5']],
    ['heading-river', ['trigger-3']],
    ['heading-none', []],
  ])('%s', (elementId, expected) => {
    expect(triggersOfElement(elementId, interactions)).toEqual(expected);
  });

  it('gives none without interactions', () => {
    expect(triggersOfElement('heading-hill', undefined)).toEqual([]);
  });
});
