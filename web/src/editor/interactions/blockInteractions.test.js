import { describe, expect, it } from 'vitest';
import { getBlockInteractions } from './blockInteractions.js';
import { setMapData } from './interactionsState.js';
import { pageInteractions, workingOnM1 } from './interactionFixtures.testutil.js';

const ids = (result) => ({ actions: Object.keys(result.actions), triggers: Object.keys(result.triggers) });

function withTrigger(trigger) {
  const interactions = pageInteractions();
  interactions.triggers['trigger-9'] = trigger;
  return workingOnM1(interactions);
}

describe('interactions of the map being worked on', () => {
  const m1 = { actions: ['action-1', 'action-2'], triggers: ['trigger-1', 'trigger-2', 'trigger-4'] };
  const withNoBlockAnchor = (state) => ({
    ...state,
    pageAnchors: [...state.pageAnchors, { id: 'page-title', label: 'T', tagName: 'h1', blockId: null }],
  });
  it.each([
    [
      // trigger-1 drives m1 from another block, trigger-2 lies in m1's block,
      // trigger-3 belongs to m2, trigger-4 is a click trigger driving m1.
      'map m1 in block b1',
      workingOnM1(),
      m1,
    ],
    ['map m2 in block b2', setMapData(workingOnM1(), 'm2', 'b2'), { actions: ['action-3'], triggers: ['trigger-3'] }],
    [
      "a trigger in the map's block that drives another map belongs to that map alone",
      withTrigger({ action: 'action-3', name: 'Here', once: false, origin: 'heading-valley', type: 'scroll' }),
      m1,
    ],
    [
      'a trigger driving another map from an element not among the anchors belongs to that map alone',
      withTrigger({ action: 'action-3', name: 'Gone', once: false, origin: 'heading-gone', type: 'scroll' }),
      m1,
    ],
    [
      'a trigger with a missing action whose element is not among the anchors shows with every map',
      withTrigger({ action: 'action-gone', name: 'Lost', once: false, origin: 'heading-gone', type: 'scroll' }),
      { ...m1, triggers: [...m1.triggers, 'trigger-9'] },
    ],
    [
      'a trigger with a missing action whose element lies in no block shows with every map',
      withNoBlockAnchor(
        withTrigger({ action: 'action-gone', name: 'Title', once: false, origin: 'page-title', type: 'scroll' }),
      ),
      { ...m1, triggers: [...m1.triggers, 'trigger-9'] },
    ],
    [
      'a trigger with a missing action in another block does not belong',
      withTrigger({ action: 'action-gone', name: 'Lost', once: false, origin: 'heading-river', type: 'scroll' }),
      m1,
    ],
    [
      "a trigger with a missing action in the map's block belongs, without an action",
      withTrigger({ action: 'action-gone', name: 'Lost', once: false, origin: 'heading-valley', type: 'scroll' }),
      { ...m1, triggers: [...m1.triggers, 'trigger-9'] },
    ],
  ])('%s', (_name, state, expected) => {
    expect(ids(getBlockInteractions(state))).toEqual(expected);
  });

  it('gives the records themselves', () => {
    const result = getBlockInteractions(workingOnM1());
    expect(result.triggers['trigger-2']).toEqual(pageInteractions().triggers['trigger-2']);
    expect(result.actions['action-1']).toEqual(pageInteractions().actions['action-1']);
  });
});
