import { describe, expect, it, vi } from 'vitest';
import { blankAction, blankTrigger } from './interactionRecords.js';
import { modelStore, pageInteractions, pan, workingOnM1 } from './interactionFixtures.testutil.js';
import { hasChanges, setInteractions } from './interactionsState.js';

describe('loading an interaction into the wizard', () => {
  it('takes a stored trigger and a copy of its action aimed at the map', () => {
    const { ops, state } = modelStore();
    const then = vi.fn();
    ops.handleEditInteraction('trigger-1', then);
    expect(ops.getTriggerId()).toBe('trigger-1');
    expect(ops.getTriggerData()).toEqual(pageInteractions().triggers['trigger-1']);
    expect(ops.getActionData()).toEqual(pageInteractions().actions['action-1']);
    expect(then).toHaveBeenCalledOnce();
    expect(ops.hasWizardChanges()).toBe(false);
    expect(state().actions['action-1']).toEqual(pageInteractions().actions['action-1']);
  });

  it('prepares a new click trigger named "" for the first action when the id is unknown', () => {
    const { ops } = modelStore();
    ops.handleEditInteraction('trigger-1');
    ops.handleEditInteraction('trigger-77');
    expect(ops.getTriggerId()).toBeNull();
    expect(ops.getTriggerData()).toEqual({ action: 'action-1', name: '', once: false, origin: '', type: 'click' });
    expect(ops.getActionData()).toEqual(pageInteractions().actions['action-1']);
  });

  it('starts a trigger without an action on a page without actions, with a blank action aimed at the map', () => {
    const { ops } = modelStore(setInteractions(workingOnM1(), {}, {}));
    ops.handleEditInteraction('trigger-1');
    expect(ops.getTriggerData().action).toBe('');
    expect(ops.getActionData()).toEqual({ ...blankAction(), target: 'm1' });
  });

  it('shows a blank action aimed at the map, not the last one edited, for a trigger whose action is missing', () => {
    const interactions = pageInteractions();
    interactions.triggers['trigger-9'] = {
      action: 'action-gone',
      name: 'Lost',
      once: false,
      origin: 'h',
      type: 'scroll',
    };
    const { ops } = modelStore(workingOnM1(interactions));
    ops.handleEditInteraction('trigger-1');
    ops.handleEditInteraction('trigger-9');
    expect(ops.getActionData()).toEqual({ ...blankAction(), target: 'm1' });
  });
});

describe('wizard changes', () => {
  it.each([
    ['a fresh wizard', () => {}, false],
    ['a name typed into a new interaction', (ops) => ops.setTriggerType('Hill', 'scroll'), true],
    ['an edited trigger left as it was', (ops) => ops.handleEditInteraction('trigger-2'), false],
    [
      'an edited trigger with another element',
      (ops) => {
        ops.handleEditInteraction('trigger-2');
        ops.setTriggerElement('heading-hill');
      },
      true,
    ],
    [
      'an edited action with a new step',
      (ops) => {
        ops.handleEditInteraction('trigger-2');
        ops.saveStep(-1, pan());
      },
      true,
    ],
    [
      'concurrency switched on',
      (ops) => {
        ops.handleEditInteraction('trigger-2');
        ops.setActionConcurrent(true);
      },
      true,
    ],
  ])('%s: %s', (_name, edit, expected) => {
    const { ops } = modelStore();
    ops.resetState();
    edit(ops);
    expect(ops.hasWizardChanges()).toBe(expected);
  });
});

describe('wizard step rules', () => {
  it.each([
    ['blank name', '', 'scroll', false],
    ['name of blanks only', '  \t', 'scroll', false],
    ['name without a type', 'Hill', '', false],
    ['name and type', ' Hill ', 'scroll', true],
  ])('canProceedFromType: %s', (_name, name, type, expected) => {
    const { ops } = modelStore();
    ops.setTriggerType(name, type);
    expect(ops.canProceedFromType()).toBe(expected);
  });

  it('canProceedFromTrigger needs an element', () => {
    const { ops } = modelStore();
    expect(ops.canProceedFromTrigger()).toBe(false);
    ops.setTriggerElement('heading-hill');
    expect(ops.canProceedFromTrigger()).toBe(true);
  });

  it.each([
    ['an action with steps', 'trigger-1', false, {}, true],
    ['while a step is being edited, even with steps', 'trigger-1', true, {}, false],
    ['an action without steps', 'trigger-1', false, { steps: [] }, false],
    ['no action chosen', null, false, {}, false],
  ])('canProceedFromAction: %s', (_name, triggerId, editing, activeChange, expected) => {
    const { ops } = modelStore();
    if (triggerId) ops.handleEditInteraction(triggerId);
    if (activeChange.steps) ops.setActiveAction('x', activeChange.steps);
    expect(ops.canProceedFromAction(editing)).toBe(expected);
  });

  it('canProceedFromAction is false without any working action', () => {
    const { ops } = modelStore(setInteractions(workingOnM1(), {}, {}));
    ops.setTriggerAction('action-1');
    ops.setActiveAction('x', [pan()]);
    expect(ops.canProceedFromAction(false)).toBe(false);
  });
});

describe('resetting and leaving', () => {
  it('resetState and exitInteractionsMode give a blank wizard', () => {
    for (const op of ['resetState', 'exitInteractionsMode']) {
      const { ops } = modelStore();
      ops.enterInteractionsMode();
      ops.handleEditInteraction('trigger-1');
      ops[op]();
      expect([ops.getActionData(), ops.getTriggerData(), ops.getTriggerId()]).toEqual([
        blankAction(),
        blankTrigger(),
        null,
      ]);
    }
  });
});

describe("the wizard's own copy", () => {
  // Edits the wizard makes to the working copy itself, on trigger-1 of m1.
  const deleteAction = (ops) => ops.deleteAction('action-1');
  const renameWithStep = (ops) => {
    ops.saveStep(-1, pan('1.00', '2.00'));
    ops.saveAction({ ...ops.getActionData(), name: 'Hill top' });
  };
  const createAction = (ops) => ops.setTriggerAction(ops.saveAction({ name: 'Made here', steps: [] }));

  it.each([
    ['a deleted action (and its trigger)', deleteAction],
    ['a rename that stored a new step', renameWithStep],
    ['a created action', createAction],
  ])('holds %s: the list sees no change, and leaving puts its copy back', (_name, edit) => {
    const { ops, state } = modelStore({ ...workingOnM1(), interactionsMode: true });
    const before = ops.getInteractions();
    ops.startWizard('trigger-1');
    edit(ops);
    expect(ops.hasWizardChanges()).toBe(true);
    expect(state()).toMatchObject({ wizardBase: before });
    expect(hasChanges(state())).toBe(false);
    ops.leaveWizard(vi.fn());
    expect(ops.getInteractions()).toEqual(before);
    expect(state().wizardBase).toBeNull();
    expect(hasChanges(state())).toBe(false);
  });

  it("Finish keeps it, with the active action's steps and the trigger stored", () => {
    const { ops, state } = modelStore({ ...workingOnM1(), interactionsMode: true });
    ops.startWizard('trigger-1');
    renameWithStep(ops);
    ops.setActionConcurrent(true);
    ops.finishWizard();
    expect(state().wizardBase).toBeNull();
    expect(ops.getInteractions().actions['action-1']).toEqual({
      ...pageInteractions().actions['action-1'],
      name: 'Hill top',
      steps: [...pageInteractions().actions['action-1'].steps, pan('1.00', '2.00')],
      concurrent: true,
    });
    expect(hasChanges(state())).toBe(true);
  });

  it('follows the page while it is open, as the list does', () => {
    const { ops, state } = modelStore({ ...workingOnM1(), interactionsMode: true });
    ops.startWizard(null);
    createAction(ops);
    const page = pageInteractions();
    delete page.actions['action-3'];
    delete page.triggers['trigger-3'];
    ops.followPage(page.actions, page.triggers, ['m2']);
    expect(Object.keys(state().wizardBase.actions)).toEqual(['action-1', 'action-2']);
    expect(Object.keys(ops.getInteractions().actions)).toEqual(['action-1', 'action-2', 'action-4']);
    ops.leaveWizard(vi.fn());
    expect(ops.getInteractions()).toEqual(page);
  });
});
