import { describe, expect, it } from 'vitest';
import { blankTrigger } from './interactionRecords.js';
import { hasChanges, setInteractions } from './interactionsState.js';
import { anchors, modelStore, pageInteractions, pan, workingOnM1, zoom } from './interactionFixtures.testutil.js';

const named = (...ids) =>
  Object.fromEntries(ids.map((id) => [id, { name: id, steps: [], target: 'm1', concurrent: false }]));

// The model working on map m1 of a page that holds `actions`, fresh: no id
// seen before.
const freshPage = (actions, triggers = {}) =>
  setInteractions({ ...workingOnM1(), usedIds: [], pageAnchors: [] }, actions, triggers);

describe('new action and trigger ids', () => {
  it.each([
    ['only ids of exactly the form count', named('action-1', 'action-7', 'action-x', 'actions-9'), 'action-8'],
    ['no actions', {}, 'action-1'],
  ])('saveAction: %s', (_name, actions, id) => {
    const { ops } = modelStore(freshPage(actions));
    expect(ops.saveAction({ name: 'New', steps: [] })).toBe(id);
  });

  // Ids are never handed out twice in a page: a trigger or a link still
  // naming an old id would come back to life with the new record.
  it.each([
    [
      'an action deleted in this session',
      (ops) => ops.deleteAction('action-3'),
      (ops) => ops.saveAction({ name: 'New', steps: [] }),
      'action-4',
    ],
    [
      'a trigger deleted in this session',
      (ops) => ops.deleteTrigger('trigger-4'),
      (ops) => ops.saveTrigger({ action: 'action-1', name: 'New', once: false, origin: 'h', type: 'scroll' }),
      'trigger-5',
    ],
    [
      'a trigger left out of the working copy when it started again from the page',
      (ops) => ops.setInteractions(pageInteractions().actions, {}),
      (ops) => ops.saveTrigger({ action: 'action-1', name: 'New', once: false, origin: 'h', type: 'scroll' }),
      'trigger-5',
    ],
    [
      'an action missing from the page that a trigger names',
      (ops) => ops.setInteractions({}, { 'trigger-1': { action: 'action-6', type: 'scroll', origin: 'h' } }),
      (ops) => ops.saveAction({ name: 'New', steps: [] }),
      'action-7',
    ],
    [
      "a link of the page's text with a trigger id",
      (ops) => ops.updatePageAnchors([...anchors(), { id: 'trigger-7', label: 'Link', tagName: 'a', blockId: 'b0' }]),
      (ops) => ops.saveTrigger({ action: 'action-1', name: 'New', once: false, origin: 'h', type: 'scroll' }),
      'trigger-8',
    ],
  ])('skips the id of %s', (_name, before, save, id) => {
    const { ops } = modelStore();
    before(ops);
    expect(save(ops)).toBe(id);
  });

  it('hands out a new id once, also when a later one is saved in between', () => {
    const { ops } = modelStore();
    expect(ops.saveAction({ name: 'First', steps: [] })).toBe('action-4');
    ops.deleteAction('action-4');
    ops.setTriggerAction('');
    expect(ops.saveAction({ name: 'Second', steps: [] })).toBe('action-5');
  });

  it('numbers a new trigger after the largest trigger number', () => {
    const { ops, state } = modelStore();
    expect(ops.saveTrigger({ action: 'action-1', name: 'New', once: false, origin: 'h', type: 'scroll' })).toBe(
      'trigger-5',
    );
    expect(state().editedTriggerId).toBeNull();
  });
});

describe('saving an action', () => {
  it("stores under the active trigger's action, aimed at the map, concurrent false when absent", () => {
    const { ops, state } = modelStore();
    ops.setTriggerAction('action-2');
    expect(ops.saveAction({ name: 'Zoom in', steps: [zoom(50)], target: 'elsewhere' })).toBe('action-2');
    const record = { name: 'Zoom in', steps: [zoom(50)], target: 'm1', concurrent: false };
    expect(state().actions['action-2']).toEqual(record);
    expect(state().activeAction).toEqual(record);
  });

  it('takes a new id when the active trigger names a missing action', () => {
    const { ops, state } = modelStore();
    ops.setTriggerAction('action-99');
    expect(ops.saveAction({ name: 'Pan', steps: [pan()], concurrent: true })).toBe('action-4');
    expect(state().actions['action-4'].concurrent).toBe(true);
  });

  it('keeps the target and the other members of a stored action, also one aimed at another map', () => {
    const { ops, state } = modelStore();
    const stored = { ...pageInteractions().actions['action-3'], note: 'kept' };
    ops.setInteractions({ ...state().actions, 'action-3': stored }, state().triggers);
    ops.handleEditInteraction('trigger-3');
    ops.saveAction({ ...state().activeAction, name: 'Renamed' });
    expect(state().actions['action-3']).toEqual({ ...stored, name: 'Renamed', target: 'm2' });
  });

  it.each([
    [
      'without `concurrent`',
      (action) => Object.fromEntries(Object.entries(action).filter(([k]) => k !== 'concurrent')),
    ],
    ['with `concurrent` false', (action) => action],
  ])('leaves an unchanged stored action as it was read, %s', (_name, shape) => {
    const { ops, state } = modelStore();
    const read = shape(pageInteractions().actions['action-2']);
    ops.setInteractions({ ...state().actions, 'action-2': read }, state().triggers);
    ops.handleEditInteraction('trigger-2');
    expect(ops.hasWizardChanges()).toBe(false);
    ops.saveAction(state().activeAction);
    expect(state().actions['action-2']).toBe(read);
    expect(hasChanges(state())).toBe(false);
  });

  it('leaves the working actions as they were when the record is unchanged', () => {
    const { ops, state } = modelStore();
    const before = state().actions;
    ops.setTriggerAction('action-2');
    ops.saveAction({ name: 'Zoom out', steps: [zoom(500)] });
    expect(state().actions).toBe(before);
    expect(hasChanges(state())).toBe(false);
  });
});

describe('saving a trigger', () => {
  it('replaces the edited trigger and ends its editing', () => {
    const { ops, state } = modelStore();
    ops.handleEditInteraction('trigger-2');
    const trigger = { ...state().activeTrigger, name: 'Valley floor' };
    expect(ops.saveTrigger(trigger)).toBe('trigger-2');
    expect(state().triggers['trigger-2']).toEqual(trigger);
    expect(state().activeTrigger).toEqual(trigger);
    expect(state().editedTriggerId).toBeNull();
  });
});

describe('deleting', () => {
  it('an action removes every trigger that names it', () => {
    const { ops, state } = modelStore();
    ops.deleteAction('action-2');
    expect(Object.keys(state().actions)).toEqual(['action-1', 'action-3']);
    expect(Object.keys(state().triggers)).toEqual(['trigger-1', 'trigger-3']);
  });

  it('a trigger whose action another trigger uses keeps the action and warns', () => {
    const { ops, state, logger } = modelStore();
    ops.handleEditInteraction('trigger-2');
    ops.deleteTrigger('trigger-2');
    expect(state().actions['action-2']).toBeDefined();
    expect(Object.keys(state().triggers)).toEqual(['trigger-1', 'trigger-3', 'trigger-4']);
    expect(logger.warn).toHaveBeenCalledWith(
      'Associated action used by other triggers, not removed:',
      'deleteTrigger',
      'action-2',
    );
    expect(state().activeTrigger).toEqual(blankTrigger());
  });

  it('the last trigger of an action removes the action too', () => {
    const { ops, state, logger } = modelStore();
    ops.deleteTrigger('trigger-1');
    expect(state().actions['action-1']).toBeUndefined();
    expect(state().triggers['trigger-1']).toBeUndefined();
    expect(logger.warn).not.toHaveBeenCalled();
  });

  it.each([
    ['deleteAction', 'action-9', 'Delete action skipped, action ID not found: action-9'],
    ['deleteTrigger', 'trigger-9', 'Delete trigger skipped, trigger ID not found: trigger-9'],
    ['deleteAction', 'constructor', 'Delete action skipped, action ID not found: constructor'],
  ])('%s of an unknown id %j warns and changes nothing', (op, id, warning) => {
    const { ops, state, logger } = modelStore();
    const before = state();
    ops[op](id);
    expect(state()).toBe(before);
    expect(logger.warn).toHaveBeenCalledWith(warning);
  });
});

describe('changes against the snapshot', () => {
  it.each([
    ['saving a new action', (ops) => ops.saveAction({ name: 'New', steps: [] })],
    [
      'saving a trigger',
      (ops) => ops.saveTrigger({ action: 'action-1', name: 'x', once: false, origin: 'h', type: 'scroll' }),
    ],
    ['deleting an action', (ops) => ops.deleteAction('action-3')],
    ['deleting a trigger', (ops) => ops.deleteTrigger('trigger-4')],
  ])('%s gives changes; setInteractions clears them', (_name, edit) => {
    const { ops, state } = modelStore();
    expect(hasChanges(state())).toBe(false);
    edit(ops);
    expect(hasChanges(state())).toBe(true);
    ops.setInteractions(state().actions, state().triggers);
    expect(hasChanges(state())).toBe(false);
  });

  it('steps change only the active action until it is saved', () => {
    const { ops, state } = modelStore();
    ops.handleEditInteraction('trigger-2');
    ops.saveStep(-1, pan());
    expect(hasChanges(state())).toBe(false);
    ops.saveAction(state().activeAction);
    expect(state().actions['action-2'].steps).toEqual([zoom(500), pan()]);
    expect(hasChanges(state())).toBe(true);
  });

  it('leaving interactions mode keeps the snapshot, so an unchanged page stays unchanged', () => {
    const { ops, state } = modelStore({ ...workingOnM1(), interactionsMode: true });
    ops.exitInteractionsMode();
    expect(state().interactionsMode).toBe(false);
    expect(hasChanges(state())).toBe(false);
  });
});
