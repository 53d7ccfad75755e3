// The author's actions in the interactions list's wizard, for the property
// test of the interactions editor: starting a new interaction or editing a
// listed one, its Action step (choosing, creating, renaming and deleting
// actions; adding, editing, moving and deleting steps of every command; the
// step editor's Save and Close), Back, Finish and Close. Each checks on the
// model whether the author can take it now, takes it in the editor and
// changes the model as the editor must change.
import { expect } from 'vitest';
import { settle } from '../testing/render.jsx';
import { Steps, chosenAction, shownResolution } from './authorSession.testutil.js';
import {
  Drops,
  MARKER_META,
  blankAction,
  freshName,
  nextMarkerId,
  pick,
  stepHoldsEdits,
  startWizard,
  takeNewId,
  viewOf,
} from './authorModel.testutil.js';
import { Command, DISCARD, STEP_DISCARD, asking, dropping } from './authorCommand.testutil.js';

const wizardOf = (m) => m.editor?.wizard ?? null;
// The Action step with its steps shown: no step editor open.
const atSteps = (m) => wizardOf(m)?.step === 'Action' && !wizardOf(m).stepEditor;
const chosen = (w) => w.trigger.action ?? '';
const chosenStored = (w) => Boolean(chosen(w)) && Object.hasOwn(w.copy.actions, chosen(w));
const point = (k) => [100 + k * 7.125, -50 - k * 3.5];
const pickedText = (value) => Number(value).toFixed(2);
const clone = (value) => structuredClone(value);

// The Action step makes the action `id` of the wizard's copy the active
// action, aimed at the map ("" gives the blank action).
function activate(m, w, id) {
  const action = w.copy.actions[id];
  w.action = action
    ? { name: action.name ?? '', target: m.editor.map, concurrent: action.concurrent, steps: clone(action.steps) }
    : blankAction(m.editor.map);
}

// From the list, the wizard on a new interaction up to its Action step:
// its name, its heading, maybe "Run once", and a new action.
class NewInteraction extends Command {
  constructor(params) {
    super('newInteraction', params);
    this.scope = 'list';
  }
  check(m) {
    return viewOf(m) === 'list' && m.page.anchors.length > 0;
  }
  async run(m, s) {
    const w = startWizard(m, null);
    await Steps.clickTestId('interaction-add');
    w.trigger.name = freshName(m, 'I');
    await Steps.typeName(w.trigger.name);
    await Steps.clickTestId('wizard-next');
    const anchor = pick(m.page.anchors, this.params.k);
    await Steps.chooseAnchor(anchor.id);
    w.trigger.origin = anchor.id;
    if (this.params.once) {
      await Steps.toggleOnce();
      w.trigger.once = true;
    }
    await Steps.clickTestId('wizard-next');
    w.step = 'Action';
    await createAction(m, s, w);
    // Mostly on to a first step, and now and then to Finish.
    if (this.params.step) await addStep(m, s, this.params.step, this.params.n, true);
    if (this.params.finish && canFinish(m)) await finishWizard(m, s);
  }
}

// The Action step's "Create action": a new action, named, chosen.
async function createAction(m, s, w) {
  await Steps.clickTestId('action-create');
  await nameNewAction(m, s, w);
}

async function nameNewAction(m, s, w) {
  const name = freshName(m, 'A');
  await Steps.typeActionName(name);
  await Steps.clickTestId('action-name-save');
  await settle();
  const id = takeNewId(m, chosenAction(), 'action');
  w.copy.actions[id] = { name, target: m.editor.map, concurrent: false, steps: [] };
  w.trigger.action = id;
  w.action = { name, target: m.editor.map, concurrent: false, steps: [] };
  w.created = id;
}

class CreateAction extends Command {
  constructor(params) {
    super('createAction', params);
  }
  check(m) {
    return atSteps(m) && wizardOf(m).created === null;
  }
  // The active action's steps not stored yet go, after the question.
  async run(m, s) {
    const went = await dropping(m, () => Steps.clickTestId('action-create'), Drops.choice, {
      text: STEP_DISCARD,
      yes: this.params.yes,
    });
    if (went) await nameNewAction(m, s, wizardOf(m));
  }
}

// A listed interaction in the wizard, up to its Action step, its name
// changed or not, "Run once" switched or not.
class EditInteraction extends Command {
  constructor(params) {
    super('editInteraction', params);
    this.scope = 'list';
  }
  check(m) {
    return viewOf(m) === 'list';
  }
  async run(m) {
    const listed = Steps.listed();
    if (listed.length === 0) return;
    const { id } = pick(listed, this.params.k);
    expect(Object.keys(m.editor.working.triggers), 'a listed interaction the author has').toContain(id);
    const w = startWizard(m, id);
    await Steps.editListed(id);
    if (this.params.rename) {
      w.trigger.name = freshName(m, 'I');
      await Steps.typeName(w.trigger.name);
    }
    await Steps.clickTestId('wizard-next');
    if (this.params.once) {
      await Steps.toggleOnce();
      w.trigger.once = !w.trigger.once;
    }
    await Steps.clickTestId('wizard-next');
    w.step = 'Action';
    expect(chosenAction(), 'the action the trigger names').toBe(chosenStored(w) ? chosen(w) : '');
  }
}

// Another action chosen for the trigger (or none), after the question when
// an open step editor holds changes.
class ChooseAction extends Command {
  constructor(params) {
    super('chooseAction', params);
  }
  check(m) {
    const w = wizardOf(m);
    return w?.step === 'Action' && Object.keys(w.copy.actions).length > 0;
  }
  async run(m) {
    const w = wizardOf(m);
    const options = [
      '',
      ...Object.entries(w.copy.actions)
        .filter(([, action]) => action.target === m.editor.map)
        .map(([id]) => id),
    ];
    const id = pick(options, this.params.k);
    const shown = chosenStored(w) ? chosen(w) : '';
    if (id === shown) return;
    const went = await dropping(m, () => Steps.chooseAction(id), Drops.choice, {
      text: STEP_DISCARD,
      yes: this.params.yes,
    });
    if (!went) return;
    w.stepEditor = null;
    if (id === chosen(w)) return;
    w.trigger.action = id;
    activate(m, w, id);
  }
}

// The chosen action renamed in the name editor: Close first, which asks
// before the typed name goes; on No, Save.
class RenameAction extends Command {
  constructor(params) {
    super('renameAction', params);
  }
  check(m) {
    return atSteps(m) && chosenStored(wizardOf(m));
  }
  async run(m) {
    const w = wizardOf(m);
    await Steps.clickTestId('action-edit');
    const name = freshName(m, 'R');
    await Steps.typeActionName(name);
    const closed = await asking(() => Steps.clickTestId('action-name-editor-close'), {
      asks: true,
      text: STEP_DISCARD,
      yes: this.params.yes,
    });
    if (closed) return;
    await Steps.clickTestId('action-name-save');
    const id = chosen(w);
    w.copy.actions[id] = {
      name,
      target: w.copy.actions[id].target,
      concurrent: Boolean(w.action.concurrent),
      steps: clone(w.action.steps),
    };
    w.action = { name, target: m.editor.map, concurrent: Boolean(w.action.concurrent), steps: clone(w.action.steps) };
  }
}

// The chosen action deleted, with the triggers that name it, when no other
// trigger starts it.
class DeleteAction extends Command {
  constructor(params) {
    super('deleteAction', params);
  }
  check(m) {
    const w = wizardOf(m);
    if (!atSteps(m) || !chosen(w)) return false;
    return !Object.entries(w.copy.triggers).some(([id, t]) => id !== w.triggerId && t.action === chosen(w));
  }
  async run(m) {
    const w = wizardOf(m);
    const went = await asking(() => Steps.clickTestId('action-delete'), {
      asks: true,
      text: 'Are you sure you want to delete',
      yes: this.params.yes,
    });
    if (!went) return;
    const id = chosen(w);
    if (w.created === id) w.created = null;
    w.trigger.action = '';
    w.action = blankAction(m.editor.map);
    // An action the copy lacks (a trigger waiting for it) is not there to delete.
    if (!Object.hasOwn(w.copy.actions, id)) return;
    delete w.copy.actions[id];
    w.copy.triggers = Object.fromEntries(Object.entries(w.copy.triggers).filter(([, t]) => t.action !== id));
  }
}

// The step editor on a new step of one of the five commands, its
// parameters typed, picked on the map, slid or chosen; saved, or left open.
const STEP_KINDS = ['pan', 'pan-picked', 'zoom', 'hide-layer', 'show-layer', 'show-marker', 'show-marker-picked'];
class AddStep extends Command {
  constructor(params) {
    super('addStep', params);
  }
  check(m) {
    return atSteps(m) && Boolean(chosen(wizardOf(m)));
  }
  run(m, s) {
    return addStep(m, s, pick(STEP_KINDS, this.params.k), this.params.n, this.params.save);
  }
}

async function addStep(m, s, kind, n, save) {
  const w = wizardOf(m);
  const command = kind.replace('-picked', '');
  await Steps.clickTestId('step-add');
  const opened = { command: '', params: {} };
  const editor = { index: -1, opened, working: clone(opened), picking: false };
  w.stepEditor = editor;
  await Steps.chooseCommand(command);
  editor.working = { command, params: {}, meta: {} };
  if (command === 'show-marker') editor.working.meta = { markerId: nextMarkerId(w, m.editor.map), ...MARKER_META };
  await fillStep(m, s, editor, kind, n);
  if (save) await saveStep(m);
}

// The parameters of the step being edited, as `kind` has them set.
async function fillStep(m, s, editor, kind, n) {
  const { working } = editor;
  if (kind.endsWith('-picked')) {
    await Steps.pick();
    editor.picking = true;
    await s.quiet();
    await s.clickMap(m.editor.map, point(n));
    editor.picking = false;
    working.params = { ...working.params, x: pickedText(point(n)[0]), y: pickedText(point(n)[1]) };
  } else if (kind === 'pan' || kind === 'show-marker') {
    const [x, y] = [`${n}.5`, `-${n}.25`];
    await Steps.typeInStep('x', x);
    await Steps.typeInStep('y', y);
    editor.picking = false;
    working.params = { ...working.params, x, y };
  } else if (kind === 'zoom') {
    await settle();
    if (n % 2 === 1) await Steps.zoomBy(n % 4 === 1 ? '+' : '-');
    working.params = { ...working.params, resolution: shownResolution() };
  } else {
    await Steps.chooseLayer('Roads');
    working.params = { ...working.params, layer: 'Roads' };
  }
}

// The step editor on a stored step, changed: its location typed, its zoom
// slid, its layer command switched, or its command turned into a pan.
class EditStep extends Command {
  constructor(params) {
    super('editStep', params);
  }
  check(m) {
    return atSteps(m) && wizardOf(m).action.steps.length > 0;
  }
  async run(m, s) {
    const w = wizardOf(m);
    const index = this.params.k % w.action.steps.length;
    const step = w.action.steps[index];
    await Steps.stepButton(index, 'Edit');
    const editor = { index, opened: clone(step), working: clone(step), picking: false };
    w.stepEditor = editor;
    const { command } = step;
    let kind = command;
    if (this.params.toPan || !['pan', 'show-marker', 'zoom', 'hide-layer', 'show-layer'].includes(command)) {
      kind = 'pan';
    } else if (command === 'hide-layer' || command === 'show-layer') {
      kind = command === 'hide-layer' ? 'show-layer' : 'hide-layer';
    }
    if (kind !== command) {
      await Steps.chooseCommand(kind);
      editor.working = { ...editor.working, command: kind, params: {}, meta: {} };
    }
    await fillStep(m, s, editor, kind, this.params.n + 1);
    if (this.params.save) await saveStep(m);
  }
}

// The step editor's Save: the step goes into the active action.
async function saveStep(m) {
  const w = wizardOf(m);
  // Save waits for a change.
  if (!stepHoldsEdits(w)) return;
  const { index, working } = w.stepEditor;
  await Steps.clickTestId('step-save');
  const steps = [...w.action.steps];
  if (index >= 0 && index < steps.length) steps[index] = clone(working);
  else steps.push(clone(working));
  w.action = { ...w.action, steps };
  w.stepEditor = null;
}

class SaveStep extends Command {
  constructor() {
    super('saveStep');
  }
  check(m) {
    return stepHoldsEdits(wizardOf(m));
  }
  run(m) {
    return saveStep(m);
  }
}

// The step editor's Close, which asks first when it holds changes.
class CloseStep extends Command {
  constructor(params) {
    super('closeStep', params);
  }
  check(m) {
    return Boolean(wizardOf(m)?.stepEditor);
  }
  async run(m) {
    const went = await dropping(m, () => Steps.clickTestId('step-editor-close'), ['step'], {
      text: STEP_DISCARD,
      yes: this.params.yes,
    });
    if (went) wizardOf(m).stepEditor = null;
  }
}

class DeleteStep extends Command {
  constructor(params) {
    super('deleteStep', params);
  }
  check(m) {
    return atSteps(m) && wizardOf(m).action.steps.length > 0;
  }
  async run(m) {
    const w = wizardOf(m);
    const index = this.params.k % w.action.steps.length;
    const went = await asking(() => Steps.stepButton(index, 'Delete'), {
      asks: true,
      text: `Are you sure you want to delete step ${index + 1}?`,
      yes: this.params.yes,
    });
    if (went) w.action = { ...w.action, steps: w.action.steps.filter((_, i) => i !== index) };
  }
}

class MoveStep extends Command {
  constructor(params) {
    super('moveStep', params);
  }
  check(m) {
    return atSteps(m) && wizardOf(m).action.steps.length > 1;
  }
  async run(m) {
    const w = wizardOf(m);
    const last = w.action.steps.length - 1;
    const index = this.params.up ? 1 + (this.params.k % last) : this.params.k % last;
    await Steps.stepButton(index, this.params.up ? 'Move Up' : 'Move Down');
    const steps = [...w.action.steps];
    const other = this.params.up ? index - 1 : index + 1;
    [steps[index], steps[other]] = [steps[other], steps[index]];
    w.action = { ...w.action, steps };
  }
}

class ToggleConcurrent extends Command {
  constructor() {
    super('toggleConcurrent');
  }
  check(m) {
    return atSteps(m) && wizardOf(m).action.steps.length > 1;
  }
  async run(m) {
    const w = wizardOf(m);
    await Steps.clickTestId('action-concurrent');
    w.action = { ...w.action, concurrent: !w.action.concurrent };
  }
}

// The wizard's Back from the Action step, which takes its step editor away
// (after the question when it holds changes); then Next again, to an Action
// step that starts afresh.
class WizardBack extends Command {
  constructor(params) {
    super('wizardBack', params);
  }
  check(m) {
    return wizardOf(m)?.step === 'Action';
  }
  async run(m) {
    const w = wizardOf(m);
    const went = await dropping(m, () => Steps.clickTestId('wizard-back'), ['step'], {
      text: STEP_DISCARD,
      yes: this.params.yes,
    });
    if (!went) return;
    w.stepEditor = null;
    w.created = null;
    await Steps.clickTestId('wizard-next');
  }
}

// Finish: the active action and trigger go into the wizard's copy, which
// becomes the list's working copy.
async function finishWizard(m, s) {
  const w = wizardOf(m);
  await Steps.clickTestId('wizard-finish');
  await settle();
  const stored = Object.hasOwn(w.copy.actions, chosen(w)) ? w.copy.actions[chosen(w)] : null;
  let actionId = chosen(w);
  if (!stored) {
    const held = s.previewHolds().actions;
    actionId = takeNewId(
      m,
      Object.keys(held).find((id) => !Object.hasOwn(w.copy.actions, id)),
      'action',
    );
  }
  w.copy.actions[actionId] = {
    name: w.action.name,
    target: stored ? stored.target : m.editor.map,
    concurrent: Boolean(w.action.concurrent),
    steps: clone(w.action.steps),
  };
  let triggerId = w.triggerId;
  if (!triggerId) {
    const listed = Steps.listed().map((item) => item.id);
    triggerId = takeNewId(
      m,
      listed.find((id) => !Object.hasOwn(w.copy.triggers, id)),
      'trigger',
    );
  }
  w.copy.triggers[triggerId] = { ...w.trigger, action: actionId };
  m.editor.working = w.copy;
  m.editor.wizard = null;
}

const canFinish = (m) => {
  const w = wizardOf(m);
  return atSteps(m) && Object.keys(w.copy.actions).length > 0 && Boolean(chosen(w)) && w.action.steps.length > 0;
};

class FinishWizard extends Command {
  constructor() {
    super('finishWizard');
  }
  check(m) {
    return canFinish(m);
  }
  run(m, s) {
    return finishWizard(m, s);
  }
}

// The wizard's close (its title bar's, or Cancel on the Name step), which
// asks first when the wizard holds edits; everything it did goes.
class CloseWizard extends Command {
  constructor(params) {
    super('closeWizard', params);
  }
  check(m) {
    return viewOf(m) === 'wizard';
  }
  async run(m) {
    const went = await dropping(m, () => Steps.closeTitleBar(), Drops.wizard, {
      text: DISCARD,
      yes: this.params.yes,
    });
    if (went) m.editor.wizard = null;
  }
}

// The wizard's actions with their weights.
export const WIZARD_ACTIONS = [
  [
    3,
    (r) =>
      new NewInteraction({
        k: r.k,
        once: r.other,
        n: r.n,
        step: r.mostlyYes ? pick(STEP_KINDS, r.k + r.n) : null,
        finish: r.yes,
      }),
  ],
  [2, (r) => new EditInteraction({ k: r.k, rename: r.other, once: r.yes })],
  [1, (r) => new CreateAction({ yes: r.yes })],
  [1, (r) => new ChooseAction({ k: r.k, yes: r.yes })],
  [1, (r) => new RenameAction({ yes: r.yes })],
  [1, (r) => new DeleteAction({ yes: r.mostlyYes })],
  [4, (r) => new AddStep({ k: r.k, n: r.n, save: r.mostlyYes })],
  [2, (r) => new EditStep({ k: r.k, n: r.n, toPan: r.other, save: r.mostlyYes })],
  [2, () => new SaveStep()],
  [1, (r) => new CloseStep({ yes: r.yes })],
  [1, (r) => new DeleteStep({ k: r.k, yes: r.yes })],
  [1, (r) => new MoveStep({ k: r.k, up: r.other })],
  [1, () => new ToggleConcurrent()],
  [1, (r) => new WizardBack({ yes: r.yes })],
  [3, () => new FinishWizard()],
  [1, (r) => new CloseWizard({ yes: r.yes })],
];

export { atSteps };
