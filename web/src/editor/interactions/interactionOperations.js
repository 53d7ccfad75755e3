// The operations of the interactions model over a store {get, set}: get()
// gives the latest state, set(next) replaces it. Each operation works on the
// state as it stands when it runs, so operations called one after another in
// one event build on each other.
import * as active from './activeRecords.js';
import * as model from './interactionsState.js';
import * as wizard from './wizardRules.js';
import * as working from './workingCopy.js';
import { getBlockInteractions } from './blockInteractions.js';
import { genMarkerId } from './markerIds.js';
import {
  leaveWizardInPreview,
  restoreMarkers,
  syncInteractionsToPreview,
  withWizardMarkers,
} from './previewMessages.js';

// logger: the editor's debug logger.
export function createInteractionOperations({ get, set, logger }) {
  const change =
    (op) =>
    (...args) =>
      set(op(get(), ...args));
  const store = (op) => (record) => {
    const { state, id } = op(get(), record);
    set(state);
    return id;
  };
  const logAnchors = (previous, next) => {
    logger.group('[InteractionsState] Page anchors updated');
    logger.debug('Previous anchors:', '', previous);
    logger.debug('New anchors:', '', next);
    logger.groupEnd();
  };
  const getInteractions = () => model.getInteractions(get());

  return {
    setInteractions: change(model.setInteractions),
    followPage: change(model.followPage),
    followedBy: (actions, triggers, leftMaps) =>
      model.getInteractions(model.followPage(get(), actions, triggers, leftMaps)),
    mergedWithPage: (page) => model.mergedWithPage(get(), page),
    getInteractions,
    getDefinition: getInteractions,
    setMapData: change(model.setMapData),
    enterInteractionsMode: change(model.enterInteractionsMode),
    exitInteractionsMode: change(model.exitInteractionsMode),
    resetState: change(model.resetState),
    getBlockInteractions: () => getBlockInteractions(get()),
    handleEditInteraction: (triggerId, then) => {
      set(wizard.handleEditInteraction(get(), triggerId));
      if (typeof then === 'function') then();
    },
    // The wizard on a new interaction (no id) or a stored one, with its own
    // copy of the working copy; Finish keeps that copy, leaving drops it
    // and puts the preview back to the list's working copy.
    startWizard: (triggerId = null) => set(wizard.startWizard(get(), triggerId)),
    finishWizard: change(wizard.finishWizard),
    leaveWizard: (sender) => {
      leaveWizardInPreview(get(), sender);
      set(model.resetState(model.dropWizardCopy(get())));
    },
    hasWizardChanges: () => wizard.hasWizardChanges(get()),
    hasActiveActionChanges: () => wizard.hasActiveActionChanges(get()),
    // change() swaps the active action or changes the wizard's copy; the
    // markers the wizard no longer shows leave the preview.
    withWizardMarkers: (sender, change) => withWizardMarkers(get, sender, change),
    getActionData: () => get().activeAction,
    getActionStep: (index) => active.getActionStep(get(), index),
    getTriggerData: () => get().activeTrigger,
    getTriggerId: () => get().editedTriggerId,
    setActiveAction: change(active.setActiveAction),
    setActionConcurrent: change(active.setActionConcurrent),
    setTriggerType: change(active.setTriggerType),
    setTriggerElement: change(active.setTriggerElement),
    setTriggerAction: change(active.setTriggerAction),
    setTriggerOnce: change(active.setTriggerOnce),
    saveAction: store(working.saveAction),
    saveStep: (index, step, then) => {
      set(active.saveStep(get(), index, step));
      if (typeof then === 'function') then();
    },
    saveTrigger: store(working.saveTrigger),
    deleteAction: (id) => set(working.deleteAction(get(), id, logger)),
    deleteTrigger: (id) => set(working.deleteTrigger(get(), id, logger)),
    deleteStep: change(active.deleteStep),
    moveStepUp: change(active.moveStepUp),
    moveStepDown: change(active.moveStepDown),
    genMarkerId: (actions) => genMarkerId(actions, get().activeAction, get().webmapId),
    canProceedFromType: () => wizard.canProceedFromType(get()),
    canProceedFromTrigger: () => wizard.canProceedFromTrigger(get()),
    canProceedFromAction: (editing) => wizard.canProceedFromAction(get(), editing),
    restoreMarkers: (sender) => restoreMarkers(get(), sender),
    leaveWizardInPreview: (sender) => leaveWizardInPreview(get(), sender),
    syncInteractionsToPreview: (sender, fromWizard = false) =>
      syncInteractionsToPreview(get(), sender, fromWizard, logger),
    updatePageAnchors: (anchors) => set(model.updatePageAnchors(get(), anchors, logAnchors)),
    setTriggersMissing: change(model.setTriggersMissing),
  };
}
