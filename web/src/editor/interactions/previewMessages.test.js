import { describe, expect, it, vi } from 'vitest';
import { marker, modelStore, pageInteractions, pan } from './interactionFixtures.testutil.js';

describe('sending the interactions to the preview', () => {
  it('sends the working interactions as "set_interactions" the author made, waiting for the document', () => {
    const { ops } = modelStore();
    const send = vi.fn();
    ops.syncInteractionsToPreview(send);
    expect(send).toHaveBeenCalledWith({ ...pageInteractions(), authored: true }, 'set_interactions', true);
  });

  it.each([
    ['from the wizard, editing a stored trigger: the active action stands in', 'trigger-1', true, [pan('5', '5')]],
    ['not from the wizard: the stored action goes', 'trigger-1', false, pageInteractions().actions['action-1'].steps],
    [
      'from the wizard, a new interaction: the stored action goes',
      null,
      true,
      pageInteractions().actions['action-1'].steps,
    ],
  ])('%s', (_name, triggerId, fromWizard, steps) => {
    const { ops, state } = modelStore();
    if (triggerId) ops.handleEditInteraction(triggerId);
    else ops.setTriggerAction('action-1');
    ops.setActiveAction('Fly to hill', [pan('5', '5')]);
    const send = vi.fn();
    ops.syncInteractionsToPreview(send, fromWizard);
    const [data] = send.mock.calls[0];
    expect(data.actions['action-1'].steps).toEqual(steps);
    expect(data.triggers).toBe(state().triggers);
    expect(state().actions['action-1']).toEqual(pageInteractions().actions['action-1']);
  });

  it('warns and sends nothing without a sender', () => {
    const { ops, logger } = modelStore();
    ops.syncInteractionsToPreview(undefined);
    expect(logger.warn).toHaveBeenCalledWith('Sync interactions to preview aborted. No sendDataToPreview function');
  });
});

describe('restoring the markers the wizard removed', () => {
  // action-1 of trigger-1 shows marker-1 at (1.00, 2.00) on m1.
  it('puts back the stored markers that the active action no longer shows', () => {
    const interactions = pageInteractions();
    interactions.actions['action-1'].steps.push(marker('marker-2', '3', '4', { colour: '', opacity: undefined }));
    const { ops } = modelStore();
    ops.setInteractions(interactions.actions, interactions.triggers);
    ops.handleEditInteraction('trigger-1');
    ops.setActiveAction('Fly to hill', [pan(), marker('marker-1', '9', '9')]);
    const send = vi.fn();
    ops.restoreMarkers(send);
    expect(send).toHaveBeenCalledWith(
      { id: 'm1', markers: [{ markerId: 'marker-2', colour: '#1976d2', opacity: 1, x: '3', y: '4' }] },
      'marker_restore',
    );
  });

  it('keeps a stored opacity of 0', () => {
    const interactions = pageInteractions();
    interactions.actions['action-1'].steps[1].meta.opacity = 0;
    const { ops } = modelStore();
    ops.setInteractions(interactions.actions, interactions.triggers);
    ops.handleEditInteraction('trigger-1');
    ops.deleteStep(1);
    const send = vi.fn();
    ops.restoreMarkers(send);
    expect(send.mock.calls[0][0].markers[0].opacity).toBe(0);
  });

  it.each([
    ['no stored trigger is being edited', (ops) => ops.resetState(), true],
    ['no sender is given', (ops) => ops.handleEditInteraction('trigger-1'), false],
    ['the active action still shows every marker', (ops) => ops.handleEditInteraction('trigger-1'), true],
    [
      'the stored action has no marker',
      (ops) => {
        ops.handleEditInteraction('trigger-2');
        ops.deleteStep(0);
      },
      true,
    ],
  ])('sends nothing when %s', (_name, prepare, withSender) => {
    const { ops } = modelStore();
    prepare(ops);
    const send = vi.fn();
    ops.restoreMarkers(withSender ? send : undefined);
    expect(send).not.toHaveBeenCalled();
  });
});

describe('leaving the wizard without saving, in the preview', () => {
  it.each([
    [
      'an action deleted with its marker: the marker comes back',
      // As the Action step's Delete does it.
      (ops) => {
        ops.setTriggerAction('');
        ops.setActiveAction('', []);
        ops.deleteAction('action-1');
      },
      [],
      [{ markerId: 'marker-1', colour: '#1976d2', opacity: 1, x: '1.00', y: '2.00' }],
    ],
    [
      'an action created with a marker step: the marker goes',
      (ops) => {
        ops.resetState();
        ops.setTriggerAction(ops.saveAction({ name: 'Made here', steps: [marker('marker-7', '5', '6')] }));
      },
      ['marker-7'],
      [],
    ],
    [
      'a stored marker moved by the active action: it goes back',
      (ops) => ops.setActiveAction('Fly to hill', [pan(), marker('marker-1', '9', '9')]),
      ['marker-1'],
      [{ markerId: 'marker-1', colour: '#1976d2', opacity: 1, x: '1.00', y: '2.00' }],
    ],
  ])('%s', (_name, edit, removed, restored) => {
    const { ops } = modelStore();
    ops.startWizard('trigger-1');
    edit(ops);
    const send = vi.fn();
    ops.leaveWizard(send);
    const sent = (command) => send.mock.calls.filter(([, c]) => c === command).map(([data]) => data);
    expect(sent('marker_remove').map((data) => data.markerId)).toEqual(removed);
    expect(sent('marker_restore').flatMap((data) => data.markers)).toEqual(restored);
  });
});
