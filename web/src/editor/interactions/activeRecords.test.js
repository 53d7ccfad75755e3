import { describe, expect, it } from 'vitest';
import { modelStore, pan, zoom } from './interactionFixtures.testutil.js';

const A = pan('1', '1');
const B = zoom(50);
const C = pan('3', '3');

// The model with an active action holding `steps`.
function withSteps(steps) {
  const store = modelStore();
  store.ops.setActiveAction('Tour', steps);
  return store;
}

describe('steps of the active action', () => {
  it.each([
    ['saveStep -1 appends', [A, B], ['saveStep', -1, C], [A, B, C]],
    ['saveStep 0 on an action without steps appends', [], ['saveStep', 0, C], [C]],
    ['saveStep replaces the step at the index', [A, B], ['saveStep', 1, C], [A, C]],
    ['saveStep past the end appends', [A], ['saveStep', 5, C], [A, C]],
    ['deleteStep removes that step', [A, B, C], ['deleteStep', 1], [A, C]],
    ['deleteStep outside the steps does nothing', [A, B], ['deleteStep', 2], [A, B]],
    ['deleteStep -1 does nothing', [A, B], ['deleteStep', -1], [A, B]],
    ['moveStepUp swaps with the one before', [A, B, C], ['moveStepUp', 2], [A, C, B]],
    ['moveStepUp 0 does nothing', [A, B], ['moveStepUp', 0], [A, B]],
    ['moveStepDown swaps with the one after', [A, B, C], ['moveStepDown', 0], [B, A, C]],
    ['moveStepDown of the last step does nothing', [A, B], ['moveStepDown', 1], [A, B]],
  ])('%s', (_name, steps, [op, ...args], expected) => {
    const { ops, state } = withSteps(steps);
    ops[op](...args);
    expect(state().activeAction.steps).toEqual(expected);
  });

  it('does not touch the steps list it was given', () => {
    const steps = [A, B];
    const { ops } = withSteps(steps);
    ops.saveStep(0, C);
    ops.moveStepDown(0);
    ops.deleteStep(0);
    expect(steps).toEqual([A, B]);
  });

  it('calls `then` after saving the step', () => {
    const { ops, state } = withSteps([]);
    let seen;
    ops.saveStep(-1, A, () => {
      seen = state().activeAction.steps;
    });
    expect(seen).toEqual([A]);
  });

  it.each([
    [0, A],
    [1, B],
    [2, null],
    [-1, null],
    ['0', null],
  ])('getActionStep(%j)', (index, expected) => {
    expect(withSteps([A, B]).ops.getActionStep(index)).toEqual(expected);
  });
});

describe('setters of the active records', () => {
  it('aims the active action at the map being worked on', () => {
    const { ops } = modelStore();
    ops.setActiveAction('Tour', [A]);
    expect(ops.getActionData()).toEqual({ name: 'Tour', steps: [A], target: 'm1', concurrent: false });
    ops.setActionConcurrent(true);
    expect(ops.getActionData().concurrent).toBe(true);
  });

  it('sets the members of the active trigger one by one', () => {
    const { ops } = modelStore();
    ops.setTriggerType('Hill', 'scroll');
    ops.setTriggerElement('heading-hill');
    ops.setTriggerAction('action-1');
    ops.setTriggerOnce(true);
    expect(ops.getTriggerData()).toEqual({
      action: 'action-1',
      name: 'Hill',
      once: true,
      origin: 'heading-hill',
      type: 'scroll',
    });
  });
});
