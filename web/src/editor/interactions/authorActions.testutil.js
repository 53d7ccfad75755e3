// The author's actions for the property test of the interactions editor:
// each checks, on the model, whether the author can take it now, takes it
// in the editor and updates the model with what it must change.
import fc from 'fast-check';
import equal from 'fast-deep-equal';
import { expect } from 'vitest';
import { savedPage } from './interactionsEditor.testutil.jsx';
import { SERVER, Steps, anchorsOf, answerQuestion, fileDefinition, question } from './authorSession.testutil.js';
import {
  STORY,
  TEXT_FORM,
  anythingUnsaved,
  danglingOf,
  editorUnsaved,
  enterEditor,
  hasChanges,
  leaveEditor,
  mapsOf,
  modelOf,
  pageMapIds,
  pick,
  placesOf,
  project,
  viewOf,
  withoutMap,
  withoutTrigger,
} from './authorModel.testutil.js';

// Runs `act`; a question must then be asked exactly when `asks`, containing
// `text`, and is answered Yes or No. Gives whether the action went ahead.
async function asking(act, { asks, text, yes }) {
  await act();
  if (!asks) {
    expect(question(), 'no question expected').toBeNull();
    return true;
  }
  expect(question(), 'a question expected').toContain(text);
  await answerQuestion(yes ? 'Yes' : 'No');
  return yes;
}

class Command {
  constructor(name, params = {}) {
    this.name = name;
    this.params = params;
  }
  toString() {
    return `${this.name}(${JSON.stringify(this.params)})`;
  }
}

class Indicator extends Command {
  constructor(params) {
    super('indicator', params);
  }
  // The interactions the preview marks with an indicator: triggers whose
  // element and action's map are in the page.
  candidates(m) {
    const anchors = new Set(anchorsOf(savedPage()).map((a) => a.id));
    const { actions, triggers } = m.page.interactions;
    return Object.values(triggers).filter(
      (t) => t.action && anchors.has(t.origin) && Object.hasOwn(m.page.maps, actions[t.action].target),
    );
  }
  check(m) {
    return Object.values(m.page.interactions.triggers).some((t) => t.action) && pageMapIds(m).length > 0;
  }
  async run(m, s) {
    const found = this.candidates(m);
    if (found.length === 0) return;
    const trigger = pick(found, this.params.k);
    const target = m.page.interactions.actions[trigger.action].target;
    const anchor = anchorsOf(savedPage()).find((a) => a.id === trigger.origin);
    const message = { elementId: trigger.origin, webmapId: target, blockId: anchor.blockId };
    const asks = editorUnsaved(m);
    const went = await asking(() => Steps.indicator(s, message), {
      asks,
      text: 'You have unsaved changes. Close without saving?',
      yes: this.params.yes,
    });
    if (went) enterEditor(m, target);
  }
}

class OpenFromForm extends Command {
  constructor(k) {
    super('openFromForm', { k });
  }
  check(m) {
    return !m.editor && !m.formDirty && pageMapIds(m).length > 0;
  }
  async run(m, s) {
    const mapId = pick(pageMapIds(m), this.params.k);
    await Steps.openForm(s, m.page.maps[mapId].blockId);
    await s.quiet();
    m.form = mapId;
    await Steps.enterFromForm();
    enterEditor(m, mapId);
  }
}

class ListSave extends Command {
  constructor() {
    super('listSave');
  }
  check(m) {
    return viewOf(m) === 'list' && hasChanges(m);
  }
  async run(m) {
    await Steps.clickTestId('interactions-save');
    m.page.interactions = m.editor.working;
    m.dirty = true;
    if (m.form) m.formDirty = true;
    leaveEditor(m);
  }
}

class ListBack extends Command {
  constructor() {
    super('listBack');
  }
  check(m) {
    return viewOf(m) === 'list';
  }
  async run(m) {
    await Steps.clickTestId('interactions-back');
    leaveEditor(m);
  }
}

// The title bar's Close of the list or the wizard, which asks first when
// there is something to lose.
async function closeAsking(asks, yes) {
  return asking(() => Steps.closeTitleBar(), { asks, text: 'You have unsaved changes. Close without saving?', yes });
}

class ListClose extends Command {
  constructor(yes) {
    super('listClose', { yes });
  }
  check(m) {
    return viewOf(m) === 'list';
  }
  async run(m) {
    if (await closeAsking(hasChanges(m), this.params.yes)) leaveEditor(m);
  }
}

class DeleteListed extends Command {
  constructor(params) {
    super('deleteListed', params);
  }
  check(m) {
    return viewOf(m) === 'list';
  }
  async run(m) {
    const listed = Steps.listed();
    if (listed.length === 0) return;
    const item = pick(listed, this.params.k);
    expect(Object.keys(m.editor.working.triggers), 'a listed interaction the author has').toContain(item.name);
    const went = await asking(() => Steps.deleteListed(item.id), {
      asks: true,
      text: 'Are you sure you want to delete the interaction',
      yes: this.params.yes,
    });
    if (!went) return;
    m.editor.working = withoutTrigger(m.editor.working, item.name);
  }
}

// A new interaction on one of the page's headings, with a new action and a
// pan step whose location is typed, picked on the map, or picked for and
// then typed after all; then Finish, or the wizard left open on the step.
class NewInteraction extends Command {
  constructor(params) {
    super('newInteraction', params);
  }
  check(m) {
    return viewOf(m) === 'list';
  }
  async run(m, s) {
    const anchors = anchorsOf(savedPage());
    if (anchors.length === 0) return;
    const n = m.next++;
    const [name, action] = [`I${n}`, `A${n}`];
    const anchor = pick(anchors, this.params.anchor);
    const mapId = m.editor.map;
    await Steps.newInteraction(name, anchor.id, action);
    m.editor.working.actions[action] = { target: mapId, steps: 0 };
    await Steps.panStep();
    if (this.params.step !== 'typed') {
      await Steps.pick();
      await s.quiet();
      m.armed.add(mapId);
    }
    if (this.params.step === 'picked') {
      await s.clickMap(mapId, [3.25, 4.75]);
      m.armed.delete(mapId);
    } else {
      await Steps.typeStep('1.5', '2.5');
    }
    m.editor.wizard = { name, action, origin: anchor.id, steps: 1 };
    if (this.params.finish) await finishWizard(m);
  }
}

// A listed interaction whose action is aimed at the map gets one more pan
// step, typed; then Finish, or the wizard left open on the step.
class EditInteraction extends Command {
  constructor(params) {
    super('editInteraction', params);
  }
  check(m) {
    return viewOf(m) === 'list';
  }
  async run(m) {
    const { actions, triggers } = m.editor.working;
    const ours = Steps.listed().filter(
      ({ name }) => triggers[name]?.action && actions[triggers[name].action].target === m.editor.map,
    );
    if (ours.length === 0) return;
    const item = pick(ours, this.params.k);
    const { action, origin } = triggers[item.name];
    await Steps.editListed(item.id);
    await Steps.clickTestId('wizard-next');
    await Steps.clickTestId('wizard-next');
    await Steps.panStep();
    await Steps.typeStep('5.5', '6.5');
    m.editor.wizard = { name: item.name, action, origin, steps: actions[action].steps + 1 };
    if (this.params.finish) await finishWizard(m);
  }
}

async function finishWizard(m) {
  const { name, action, origin, steps } = m.editor.wizard;
  await Steps.clickTestId('step-save');
  await Steps.clickTestId('wizard-finish');
  m.editor.working.actions[action].steps = steps;
  m.editor.working.triggers[name] = { action, origin };
  m.editor.wizard = null;
}

class FinishWizard extends Command {
  constructor() {
    super('finishWizard');
  }
  check(m) {
    return viewOf(m) === 'wizard';
  }
  run(m) {
    return finishWizard(m);
  }
}

class CloseWizard extends Command {
  constructor(yes) {
    super('closeWizard', { yes });
  }
  check(m) {
    return viewOf(m) === 'wizard';
  }
  async run(m) {
    if (await closeAsking(true, this.params.yes)) m.editor.wizard = null;
  }
}

class RemoveMap extends Command {
  constructor(params) {
    super('removeMap', params);
  }
  check(m) {
    return pageMapIds(m).length > 0;
  }
  // The map the interactions editor works on, or one of the page's.
  async run(m, s) {
    const own = this.params.own && m.editor && Object.hasOwn(m.page.maps, m.editor.map);
    const mapId = own ? m.editor.map : pick(pageMapIds(m), this.params.k);
    const { blockId } = m.page.maps[mapId];
    const went = await asking(() => Steps.removeBlock(s, blockId), {
      asks: true,
      text: 'Are you sure you want to remove this block?',
      yes: this.params.yes,
    });
    if (!went) return;
    await s.quiet();
    delete m.page.maps[mapId];
    m.armed.delete(mapId);
    s.armed.delete(mapId);
    m.page.interactions = withoutMap(m.page.interactions, mapId);
    m.page.blocks -= 1;
    // A page left with no blocks counts as unchanged while it is as new.
    m.dirty = m.page.blocks > 0 || m.page.title !== 'New Page';
    if (m.form === mapId) Object.assign(m, { form: null, formDirty: false });
    if (m.editor?.map === mapId) leaveEditor(m);
    else if (m.editor) m.editor.working = withoutMap(m.editor.working, mapId);
  }
}

// New Page or Open: they ask first when anything would be lost.
class ReplacePage extends Command {
  constructor(params) {
    super('replacePage', params);
  }
  check() {
    return true;
  }
  async run(m, s) {
    const asks = anythingUnsaved(m);
    const opening = this.params.open;
    const before = document.getElementById('workspace').dataset.filePath;
    const went = await asking(() => Steps.toolbar(opening ? 'Open' : 'New Page'), {
      asks,
      text: opening ? 'Open another page and discard unsaved changes?' : 'Create new page and discard unsaved changes?',
      yes: this.params.yes,
    });
    if (!went) return;
    const next = opening ? STORY : { blocks: [] };
    await s.quiet();
    const replaced = () => {
      const path = document.getElementById('workspace').dataset.filePath;
      return (opening ? path !== before : path === '') && equal(project(savedPage()), project(next));
    };
    await s.until(replaced);
    expect(replaced(), 'the page replaced').toBe(true);
    Object.assign(m, { ...modelOf(next), next: m.next, form: asks || opening ? null : m.form });
    s.dangling = danglingOf(next);
    // The preview shows another page: no pick waits on it.
    s.armed.clear();
  }
}

class SavePage extends Command {
  constructor() {
    super('savePage');
  }
  // Save is offered while the page has unsaved changes; a new page goes
  // through the Save dialog, which this session does not answer.
  check(m) {
    return m.dirty && document.getElementById('workspace').dataset.filePath !== '';
  }
  async run(m, s) {
    const path = document.getElementById('workspace').dataset.filePath;
    const before = s.saves.length;
    await Steps.toolbar('Save');
    expect(await s.until(() => s.saves.length > before), 'the page saved').toBe(true);
    expect(s.saves.at(-1)).toBe(path);
    const written = fileDefinition(s.files[path]);
    expect(project(written), 'the saved file').toEqual(m.page.interactions);
    expect(placesOf(written), 'the saved maps').toEqual(m.page.maps);
    m.dirty = false;
  }
}

// A plain click on a map in the preview where a pick still waits for one,
// once the interactions editor has gone.
class ClickMap extends Command {
  constructor(k) {
    super('clickMap', { k });
  }
  check(m) {
    return m.armed.size > 0 && !m.editor;
  }
  async run(m, s) {
    const mapId = pick([...m.armed], this.params.k);
    await s.clickMap(mapId, [912.5, 734.25]);
    m.armed.delete(mapId);
  }
}

// A side text's map turned into a text in its form, and saved.
class SideTextToText extends Command {
  constructor() {
    super('sideTextToText');
  }
  check(m) {
    return !m.editor && !m.formDirty && Object.values(m.page.maps).some((map) => map.side);
  }
  async run(m, s) {
    const [mapId, { blockId }] = Object.entries(m.page.maps).find(([, map]) => map.side);
    await Steps.openForm(s, blockId);
    await s.quiet();
    await Steps.chooseOption('feature_type', 'text');
    await Steps.typeField('feature', 'Sand and rocks');
    await Steps.clickTestId('form-submit');
    await s.quiet();
    delete m.page.maps[mapId];
    m.armed.delete(mapId);
    s.armed.delete(mapId);
    m.page.interactions = withoutMap(m.page.interactions, mapId);
    // Its form stays open, a form without a map now.
    Object.assign(m, { dirty: true, form: TEXT_FORM });
  }
}

// A map block added from the Add Block list, centred on the map chosen,
// and saved, which closes its form.
class AddMapBlock extends Command {
  constructor() {
    super('addMapBlock');
  }
  check(m) {
    return !m.editor && !m.formDirty;
  }
  async run(m, s) {
    const before = new Set(mapsOf(savedPage()).map((map) => map.id));
    await Steps.toolbar('Add Block');
    await Steps.clickCard('webmap91');
    await Steps.chooseOption('server', SERVER);
    await Steps.chooseOption('map', 'coast');
    await s.quiet();
    const added = () => mapsOf(savedPage()).find((map) => !before.has(map.id));
    expect(await s.until(added), 'the map block added').toBe(true);
    await Steps.clickTestId('form-submit');
    await s.quiet();
    const { id, ...place } = added();
    m.page.maps[id] = place;
    m.page.blocks += 1;
    Object.assign(m, { dirty: true, form: null });
  }
}

class MapFormSave extends Command {
  constructor() {
    super('mapFormSave');
  }
  check(m) {
    return viewOf(m) === 'form' && Object.hasOwn(m.page.maps, m.form);
  }
  async run(m) {
    const submit = document.querySelector('#sidebar-content [data-testid="form-submit"]');
    if (submit && !submit.disabled) await Steps.clickTestId('form-submit');
    m.formDirty = false;
  }
}

class MapFormClose extends Command {
  constructor() {
    super('mapFormClose');
  }
  check(m) {
    return viewOf(m) === 'form';
  }
  async run(m) {
    await asking(() => Steps.clickTestId('form-close'), {
      asks: m.formDirty,
      text: 'You have unsaved changes',
      yes: true,
    });
    Object.assign(m, { form: null, formDirty: false });
  }
}

// The author's next action, drawn among those the model says the author
// can take now: `choice` picks one by weight, the other members are its
// parameters.
const STEP_KINDS = ['typed', 'picked', 'pickThenTyped', 'pickThenTyped', 'pickThenTyped'];
export const AUTHOR_STEP = fc.record({
  choice: fc.nat(),
  k: fc.nat({ max: 11 }),
  yes: fc.boolean(),
  mostlyYes: fc.constantFrom(true, true, false),
  other: fc.boolean(),
  step: fc.constantFrom(...STEP_KINDS),
});

// Author actions with their weights, towards those that open editors and
// pick.
const AUTHOR_ACTIONS = [
  [2, (r) => new Indicator({ k: r.k, yes: r.yes })],
  [4, (r) => new OpenFromForm(r.k)],
  [4, (r) => new NewInteraction({ anchor: r.k, step: r.step, finish: r.other })],
  [1, (r) => new EditInteraction({ k: r.k, finish: r.other })],
  [1, (r) => new DeleteListed({ k: r.k, yes: r.yes })],
  [1, () => new ListSave()],
  [2, () => new ListBack()],
  [1, (r) => new ListClose(r.yes)],
  [1, () => new FinishWizard()],
  [1, (r) => new CloseWizard(r.yes)],
  [2, (r) => new RemoveMap({ k: r.k, own: r.other, yes: r.mostlyYes })],
  [2, (r) => new ReplacePage({ open: r.other, yes: r.mostlyYes })],
  [1, () => new SavePage()],
  [6, (r) => new ClickMap(r.k)],
  [1, () => new MapFormSave()],
  [1, () => new MapFormClose()],
  [1, () => new SideTextToText()],
  [1, () => new AddMapBlock()],
];

export function nextAction(m, step) {
  const open = AUTHOR_ACTIONS.map(([weight, make]) => [weight, make(step)]).filter(([, c]) => c.check(m));
  let left = step.choice % open.reduce((sum, [weight]) => sum + weight, 0);
  for (const [weight, action] of open) {
    if (left < weight) return action;
    left -= weight;
  }
  throw new Error('No author action to take');
}
