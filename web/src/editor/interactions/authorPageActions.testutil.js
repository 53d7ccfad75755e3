// The author's actions around the wizard, for the property test of the
// interactions editor: the interactions list (entering it, deleting,
// saving, Back and close), the preview (trigger indicators, Edit and Delete
// on blocks, clicks on maps), the map and side-text forms (typing, Pick,
// Save, close), Add Block, the page (New, Open, Save) and the window's close
// request. Each checks on the model whether the author can take it now,
// takes it in the editor and changes the model as the editor must change.
import equal from 'fast-deep-equal';
import { expect } from 'vitest';
import { settle } from '../testing/render.jsx';
import { savedPage } from './interactionsEditor.testutil.jsx';
import { SERVER, Steps, fileDefinition } from './authorSession.testutil.js';
import {
  Drops,
  STORY,
  TEXT_FORM,
  contentOf,
  danglingOf,
  enterEditor,
  holds,
  holdsAnything,
  leaveEditor,
  mapLeaves,
  mapsOf,
  modelOf,
  pageMapIds,
  pick,
  placesOf,
  unsaved,
  viewOf,
  withoutTrigger,
} from './authorModel.testutil.js';
import { Command, DISCARD, asking, dropping } from './authorCommand.testutil.js';

const workspaceData = () => document.getElementById('workspace').dataset;
const point = (k) => [900 + k * 12.5, 700 + k * 3.25];
const pickedText = (value) => Number(value).toFixed(2);

const mapOfBlock = (m, blockId) => Object.entries(m.page.maps).find(([, map]) => map.blockId === blockId)?.[0];

// The block's form opens in the sidebar, in place of what it showed.
function formOpens(m, blockId) {
  const mapId = mapOfBlock(m, blockId);
  m.form = { mapId: mapId ?? TEXT_FORM, blockId, typed: null, report: false, picking: false };
}

// A trigger indicator of the preview: the interactions whose element and
// action's map are in the page. An editor already open goes, after the
// question when it holds edits.
class Indicator extends Command {
  constructor(params) {
    super('indicator', params);
  }
  candidates(m) {
    const anchors = new Set(m.page.anchors.map((a) => a.id));
    const { actions, triggers } = m.page.interactions;
    return Object.values(triggers).filter(
      (t) =>
        anchors.has(t.origin) &&
        Object.hasOwn(actions, t.action) &&
        Object.hasOwn(m.page.maps, actions[t.action].target),
    );
  }
  check(m) {
    return this.candidates(m).length > 0;
  }
  async run(m, s) {
    const trigger = pick(this.candidates(m), this.params.k);
    const target = m.page.interactions.actions[trigger.action].target;
    const anchor = m.page.anchors.find((a) => a.id === trigger.origin);
    const message = { elementId: trigger.origin, webmapId: target, blockId: anchor.blockId };
    const went = await dropping(m, () => Steps.indicator(s, message), m.editor ? Drops.editor : [], {
      yes: this.params.yes,
    });
    if (went) enterEditor(m, target);
  }
}

// Edit on a block in the preview: its form opens in the sidebar, in place of
// the interactions editor and of another block's form, after the question
// when what goes holds edits. The form of the block already open stays as
// it is.
class EditBlock extends Command {
  constructor(params) {
    super('editBlock', params);
  }
  check(m) {
    return m.page.blockIds.length > 0;
  }
  async run(m, s) {
    const blockId = pick(m.page.blockIds, this.params.k);
    const other = Boolean(m.form) && m.form.blockId !== blockId;
    const drops = [...(m.editor ? Drops.editor : []), ...(other ? Drops.form : [])];
    const went = await dropping(m, () => Steps.openForm(s, blockId), drops, { yes: this.params.yes });
    if (!went) return;
    await s.quiet();
    leaveEditor(m);
    if (!m.form || other) formOpens(m, blockId);
  }
}

// A map's form opened from the preview, and its Interactions button.
class OpenFromForm extends Command {
  constructor(k) {
    super('openFromForm', { k });
  }
  check(m) {
    return !m.editor && pageMapIds(m).length > 0 && !holds(m, Drops.form);
  }
  async run(m, s) {
    const mapId = pick(pageMapIds(m), this.params.k);
    const { blockId } = m.page.maps[mapId];
    await Steps.openForm(s, blockId);
    await s.quiet();
    if (m.form?.blockId !== blockId) formOpens(m, blockId);
    await Steps.enterFromForm();
    enterEditor(m, mapId);
  }
}

// The list's Save: the working copy goes into the page, and the map form
// below the editor, the form of its block, hears of it.
class ListSave extends Command {
  constructor() {
    super('listSave');
    this.scope = 'list';
  }
  check(m) {
    return viewOf(m) === 'list' && !equal(m.editor.working, m.page.interactions);
  }
  async run(m) {
    await Steps.clickTestId('interactions-save');
    m.page.interactions = m.editor.working;
    m.dirty = true;
    if (m.form && m.form.mapId === m.editor.map) m.form.report = true;
    leaveEditor(m);
  }
}

// The list's Back and its title bar's close: both leave without saving,
// after the question when the working copy holds edits.
class ListLeave extends Command {
  constructor(params) {
    super('listLeave', params);
    this.scope = 'list';
  }
  check(m) {
    return viewOf(m) === 'list';
  }
  // Leaving is tried most where it could lose something.
  boost(m) {
    return holds(m, Drops.editor) ? 3 : 1;
  }
  async run(m) {
    const act = this.params.back ? () => Steps.clickTestId('interactions-back') : () => Steps.closeTitleBar();
    if (await dropping(m, act, Drops.editor, { yes: this.params.yes })) leaveEditor(m);
  }
}

class DeleteListed extends Command {
  constructor(params) {
    super('deleteListed', params);
    this.scope = 'list';
  }
  check(m) {
    return viewOf(m) === 'list';
  }
  async run(m) {
    const listed = Steps.listed();
    if (listed.length === 0) return;
    const item = pick(listed, this.params.k);
    expect(Object.keys(m.editor.working.triggers), 'a listed interaction the author has').toContain(item.id);
    const went = await asking(() => Steps.deleteListed(item.id), {
      asks: true,
      text: 'Are you sure you want to delete the interaction',
      yes: this.params.yes,
    });
    if (went) m.editor.working = withoutTrigger(m.editor.working, item.id);
  }
}

// Delete on a map block in the preview, which always asks: the map goes
// with its interactions, its form and an editor open on it.
class RemoveMap extends Command {
  constructor(params) {
    super('removeMap', params);
  }
  check(m) {
    return pageMapIds(m).length > 0;
  }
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
    s.armed.delete(mapId);
    mapLeaves(m, mapId);
    m.page.blockIds = m.page.blockIds.filter((id) => id !== blockId);
    m.page.anchors = m.page.anchors.filter((anchor) => anchor.blockId !== blockId);
    // A page left with no blocks counts as unchanged while it is as new.
    m.dirty = m.page.blockIds.length > 0 || m.page.title !== 'New Page';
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
    const asks = unsaved(m);
    const opening = this.params.open;
    const before = workspaceData().filePath;
    const went = await asking(() => Steps.toolbar(opening ? 'Open' : 'New Page'), {
      asks,
      text: opening ? 'Open another page and discard unsaved changes?' : 'Create new page and discard unsaved changes?',
      yes: this.params.yes,
    });
    if (!went) return;
    const next = opening ? STORY : { blocks: [] };
    await s.quiet();
    const replaced = () => {
      const path = workspaceData().filePath;
      return (opening ? path !== before : path === '') && equal(contentOf(savedPage()), contentOf(next));
    };
    await s.until(replaced);
    expect(replaced(), 'the page replaced').toBe(true);
    // Without a question, New leaves the form where it was.
    const form = asks || opening ? null : m.form;
    Object.assign(m, { ...modelOf(next, workspaceData().filePath), next: m.next, form });
    s.dangling = danglingOf(next);
    s.armed.clear();
  }
}

// The toolbar's Save, offered while the page counts as unsaved: the file
// holds the page, and the page stays marked unsaved while the sidebar
// holds edits the file lacks.
class SavePage extends Command {
  constructor() {
    super('savePage');
  }
  check(m) {
    return unsaved(m) && Boolean(m.filePath);
  }
  async run(m, s) {
    const before = s.saves.length;
    await Steps.toolbar('Save');
    expect(await s.until(() => s.saves.length > before), 'the page saved').toBe(true);
    expect(s.saves.at(-1)).toBe(m.filePath);
    const written = fileDefinition(s.files[m.filePath]);
    expect(contentOf(written), 'the saved file').toEqual(m.page.interactions);
    expect(placesOf(written), 'the saved maps').toEqual(m.page.maps);
    m.dirty = holdsAnything(m);
  }
}

// The window's close request: it asks while the page counts as unsaved;
// the author keeps the window.
class CloseWindow extends Command {
  constructor() {
    super('closeWindow');
  }
  check() {
    return true;
  }
  async run(m, s) {
    const calls = s.editor.calls.length;
    const asks = unsaved(m);
    await asking(() => s.requestExit(), {
      asks,
      text: 'You have unsaved changes. Proceed to exit without saving changes?',
      yes: false,
    });
    await settle();
    expect(s.editor.calls.slice(calls), 'the answer to the close request').toContain(
      asks ? 'cancel_exit' : 'confirm_exit',
    );
  }
}

// A click on a map of the preview: the pick that waits on it for the step
// editor or the map form shown takes the point; any other pick it answers
// (of an editor gone) moves nothing.
class ClickMap extends Command {
  constructor(k) {
    super('clickMap', { k });
  }
  check(m) {
    return pageMapIds(m).length > 0;
  }
  async run(m, s) {
    const waiting = [...s.armed.keys()].filter((id) => Object.hasOwn(m.page.maps, id));
    const mapId = pick(waiting.length > 0 ? waiting : pageMapIds(m), this.params.k);
    const at = point(this.params.k);
    await s.clickMap(mapId, at);
    const texts = { x: pickedText(at[0]), y: pickedText(at[1]) };
    const step = m.editor?.wizard?.stepEditor;
    if (step?.picking && m.editor.map === mapId) {
      step.working.params = { ...step.working.params, ...texts };
      step.picking = false;
    } else if (!m.editor && m.form?.picking && m.form.mapId === mapId) {
      m.form.typed = texts;
      m.form.picking = false;
    }
  }
}

const mapForm = (m) => viewOf(m) === 'form' && Object.hasOwn(m.page.maps, m.form.mapId);

// Typing a location into the map form (a map block's or a side text's).
class TypeInForm extends Command {
  constructor(n) {
    super('typeInForm', { n });
  }
  check(m) {
    return mapForm(m);
  }
  async run(m) {
    const typed = { x: `${this.params.n}.75`, y: `${-this.params.n}.5` };
    await Steps.typeField('x', typed.x);
    await Steps.typeField('y', typed.y);
    m.form.typed = typed;
    m.form.picking = false;
  }
}

// The map form's Pick Location: the next click on its map gives the location.
class PickInForm extends Command {
  constructor() {
    super('pickInForm');
  }
  check(m) {
    return mapForm(m) && !m.form.picking;
  }
  async run(m) {
    await Steps.formPick();
    m.form.picking = true;
  }
}

// The map form's Save Block, enabled while it holds changes: a typed
// location goes into the page.
class MapFormSave extends Command {
  constructor() {
    super('mapFormSave');
  }
  check(m) {
    return mapForm(m) && holds(m, Drops.form);
  }
  async run(m, s) {
    await Steps.clickTestId('form-submit');
    await s.quiet();
    if (m.form.typed) {
      Object.assign(m.page.maps[m.form.mapId], { x: Number(m.form.typed.x), y: Number(m.form.typed.y) });
      m.dirty = true;
    }
    Object.assign(m.form, { typed: null, report: false });
  }
}

// The form's close, which asks first while it holds changes.
class FormClose extends Command {
  constructor(yes) {
    super('formClose', { yes });
  }
  check(m) {
    return viewOf(m) === 'form';
  }
  async run(m) {
    const went = await dropping(m, () => Steps.clickTestId('form-close'), Drops.form, {
      text: 'You have unsaved changes',
      yes: this.params.yes,
    });
    if (went) m.form = null;
  }
}

// A side text's map turned into a text in its form, and saved.
class SideTextToText extends Command {
  constructor() {
    super('sideTextToText');
  }
  check(m) {
    return !m.editor && !holds(m, Drops.form) && Object.values(m.page.maps).some((map) => map.side);
  }
  async run(m, s) {
    const [mapId, { blockId }] = Object.entries(m.page.maps).find(([, map]) => map.side);
    await Steps.openForm(s, blockId);
    await s.quiet();
    await Steps.chooseOption('feature_type', 'text');
    await Steps.typeField('feature', 'Sand and rocks');
    await Steps.clickTestId('form-submit');
    await s.quiet();
    s.armed.delete(mapId);
    mapLeaves(m, mapId);
    // Its form stays open, a form without a map now.
    m.dirty = true;
    formOpens(m, blockId);
  }
}

// A map block added from the Add Block list, centred on the map chosen,
// and saved, which closes its form.
class AddMapBlock extends Command {
  constructor() {
    super('addMapBlock');
  }
  check(m) {
    return !m.editor && !holds(m, Drops.form);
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
    const { id, x, y, ...place } = added();
    m.page.maps[id] = { ...place, x: Number(x), y: Number(y) };
    m.page.blockIds.push(place.blockId);
    Object.assign(m, { dirty: true, form: null });
  }
}

// The actions with their weights.
export const PAGE_ACTIONS = [
  [2, (r) => new Indicator({ k: r.k, yes: r.yes })],
  [3, (r) => new OpenFromForm(r.k)],
  [2, (r) => new EditBlock({ k: r.k, yes: r.yes })],
  [1, (r) => new DeleteListed({ k: r.k, yes: r.yes })],
  [2, () => new ListSave()],
  [2, (r) => new ListLeave({ back: r.other, yes: r.yes })],
  [1, (r) => new RemoveMap({ k: r.k, own: r.other, yes: r.mostlyYes })],
  [1, (r) => new ReplacePage({ open: r.other, yes: r.mostlyYes })],
  [2, () => new SavePage()],
  [1, () => new CloseWindow()],
  [3, (r) => new ClickMap(r.k)],
  [2, (r) => new TypeInForm(r.n)],
  [1, () => new PickInForm()],
  [1, () => new MapFormSave()],
  [1, (r) => new FormClose(r.yes)],
  [1, () => new SideTextToText()],
  [1, () => new AddMapBlock()],
];
export { DISCARD };
