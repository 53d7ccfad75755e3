// The model of what the author made, for the property test of the
// interactions editor: the story page it starts from, the page's maps and
// interactions whole and keyed by id, the layers of the sidebar that hold
// the author's edits before the page has them (a map form, the interactions
// editor's working copy, the wizard with its own copy, its name and step
// editors), and the rule every way out follows: it asks first exactly when
// a layer it drops holds edits.
import equal from 'fast-deep-equal';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { SERVER, anchorsOf } from './authorSession.testutil.js';
import { pan } from './interactionFixtures.testutil.js';
import { storyPage, trigger } from './storyPage.testutil.jsx';

// The story page (a text with three headings, two map blocks with an
// interaction each, and a trigger that waits for an action the page does
// not have) with a side text beside its own map, driven from its heading.
const sideText = {
  type: 'sidetext',
  id: 'b-side',
  narrative: { content: '## Cove' },
  feature: {
    type: 'webmap91',
    sticky: true,
    content: { id: 'map-s', map: 'coast', server: SERVER, resolution: 25, coords: { x: 500, y: 600 } },
  },
};
const coveAction = { name: 'Cove view', target: 'map-s', concurrent: false, steps: [pan('7.00', '8.00'), pan()] };
const story = storyPage({
  actions: { 'action-4': coveAction },
  triggers: { 'trigger-4': trigger('action-4', 'Cove', 'h-cove') },
});
export const STORY = { ...story, blocks: [...story.blocks, sideText] };
// The one map the server lists.
export const COAST = { name: 'coast', crs: 27700, centre: { x: 1, y: 2, resolution: 100 } };
export const MARKER_META = { opacity: 1, colour: '#1976d2' };

// The page's maps: {id (the map element's), blockId, side (a side text's),
// x, y, resolution}.
export function mapsOf(definition) {
  const maps = [];
  for (const block of definition?.blocks ?? []) {
    const id = blockTypeRegistry.mapElementIdOf(block, blockTypeRegistry.DEFAULT_BLOCK_TYPES);
    if (!id) continue;
    const place = block.type === 'webmap91' ? block : block.feature.content;
    maps.push({
      id,
      blockId: block.id,
      side: block.type !== 'webmap91',
      x: place.coords?.x,
      y: place.coords?.y,
      resolution: place.resolution,
    });
  }
  return maps;
}
// A map's place, its coordinates as numbers: a map form keeps them as the
// author typed them, a side text's as numbers.
export const placesOf = (definition) =>
  Object.fromEntries(
    mapsOf(definition).map(({ id, x, y, ...place }) => [id, { ...place, x: Number(x), y: Number(y) }]),
  );

// Interactions whole, keyed by id: each action's name, map, `concurrent`
// (false when absent) and steps (command, parameters and meta, marker ids
// and looks included); each trigger's name, type, element, `once` (false
// when absent) and action.
export function contentOf(interactions) {
  const entries = (map) => Object.entries(map && typeof map === 'object' ? map : {});
  return {
    actions: Object.fromEntries(
      entries(interactions?.actions).map(([id, a]) => [
        id,
        {
          name: a?.name,
          target: a?.target,
          concurrent: Boolean(a?.concurrent),
          steps: structuredClone(a?.steps ?? []),
        },
      ]),
    ),
    triggers: Object.fromEntries(
      entries(interactions?.triggers).map(([id, t]) => [
        id,
        { name: t?.name, type: t?.type, origin: t?.origin, once: Boolean(t?.once), action: t?.action },
      ]),
    ),
  };
}
const clone = (value) => structuredClone(value);
const ids = (interactions) => [...Object.keys(interactions.actions), ...Object.keys(interactions.triggers)];

// What leaving the page takes along with a map: its actions, the triggers
// that start them, and the triggers waiting for an action the page lacks.
export function withoutMap(interactions, mapId) {
  const actions = Object.fromEntries(Object.entries(interactions.actions).filter(([, a]) => a.target !== mapId));
  const triggers = Object.fromEntries(
    Object.entries(interactions.triggers).filter(([, t]) => Object.hasOwn(actions, t.action)),
  );
  return { actions, triggers };
}

// The author's copy (started from `base`) laid over the page (`theirs`):
// what the author added or changed wins, what the author deleted goes, and
// everything else is the page's own.
function laidOver(base, ours, theirs) {
  const merged = { ...theirs };
  for (const id of new Set([...Object.keys(base), ...Object.keys(ours)])) {
    if (!Object.hasOwn(ours, id)) delete merged[id];
    else if (!Object.hasOwn(base, id) || !equal(base[id], ours[id])) merged[id] = ours[id];
  }
  return merged;
}

// A copy of the author's follows the page `after` as a map leaves it: the
// author's edits stay on top of the page, less the actions aimed at the map
// and the triggers that named one of them (a trigger waiting for a missing
// action stays).
function followedCopy(copy, before, after, mapId) {
  const actions = laidOver(before.actions, copy.actions, after.actions);
  const triggers = laidOver(before.triggers, copy.triggers, after.triggers);
  const aimedAway = (id) =>
    Object.hasOwn(actions, id)
      ? actions[id].target === mapId
      : [copy.actions, before.actions].some((known) => known[id]?.target === mapId);
  return {
    actions: Object.fromEntries(Object.entries(actions).filter(([, a]) => a.target !== mapId)),
    triggers: Object.fromEntries(Object.entries(triggers).filter(([, t]) => !aimedAway(t.action))),
  };
}

// A trigger deleted from the list takes its action along when no other
// trigger names it.
export function withoutTrigger(interactions, id) {
  const { [id]: gone, ...triggers } = interactions.triggers;
  const actions = { ...interactions.actions };
  if (gone?.action && !Object.values(triggers).some((t) => t.action === gone.action)) delete actions[gone.action];
  return { actions, triggers };
}

export const blankTrigger = () => ({ name: '', type: 'scroll', origin: '', once: false, action: '' });
export const blankAction = (target = '') => ({ name: '', target, concurrent: false, steps: [] });

// The model: the page as the editor should hold it (maps, interactions,
// block ids, title, the headings the preview reports, its file), the
// page's unsaved flag, the interactions editor (its map and working copy,
// and the wizard), the block form open in the sidebar, and the picks the
// preview waits to answer with a click on a map.
export function modelOf(definition, filePath) {
  return {
    page: {
      maps: placesOf(definition),
      interactions: contentOf(definition),
      blockIds: definition.blocks.map((block) => block.id),
      title: definition.title ?? 'New Page',
      anchors: anchorsOf(definition),
    },
    filePath,
    dirty: false,
    editor: null,
    // {mapId (or TEXT_FORM), blockId, typed: {x, y} or null, report: saved
    // interactions reported to it, picking: its Pick Location waits}
    form: null,
    // Per map, the requesters whose pick waits for a click: 'form' or 'step'.
    armed: new Map(),
    // Every interaction id this page's editor has held: a new id is none of them.
    seen: new Set(ids(contentOf(definition))),
    next: 1,
  };
}

// The model's `form` for an open block form that holds no map.
export const TEXT_FORM = '#text';
export const pageMapIds = (m) => Object.keys(m.page.maps);
export const pick = (list, k) => list[k % list.length];
export const freshName = (m, prefix) => `${prefix}${m.next++}`;

// The wizard: {triggerId (the stored trigger edited, or null), step ('Name',
// 'Trigger', 'Action'), trigger and action (the active ones), copy (its own
// copy of the working copy, which stays as the wizard found it), created
// (the action created on this visit of the Action step), stepEditor: null or
// {index, opened, working, picking}}.
export function startWizard(m, triggerId) {
  const { working } = m.editor;
  const trigger = triggerId ? clone(working.triggers[triggerId]) : blankTrigger();
  const stored = working.actions[trigger.action];
  m.editor.wizard = {
    triggerId,
    step: 'Name',
    trigger,
    // A stored trigger whose action is missing gets a blank one aimed at
    // the map, where its steps and markers go.
    action: stored ? clone(stored) : blankAction(triggerId ? m.editor.map : ''),
    copy: clone(working),
    created: null,
    stepEditor: null,
  };
  return m.editor.wizard;
}

// What the wizard edits of an action.
const editedPart = (action) => ({
  name: action?.name ?? '',
  steps: action?.steps ?? [],
  concurrent: action?.concurrent,
});
const tidy = (step) => Object.fromEntries(Object.entries(step).filter(([, value]) => value !== undefined));

// The active action holds steps or settings the action its trigger names
// does not have yet.
const activeActionEdited = (w) =>
  !equal(editedPart(w.action), editedPart(w.copy.actions[w.trigger.action] ?? blankAction()));

export function wizardHoldsEdits(editor) {
  const w = editor.wizard;
  const storedTrigger = w.copy.triggers[w.triggerId] ?? blankTrigger();
  return activeActionEdited(w) || !equal(w.trigger, storedTrigger) || !equal(w.copy, editor.working);
}
export const stepHoldsEdits = (w) =>
  Boolean(w?.stepEditor) && !equal(tidy(w.stepEditor.working), tidy(w.stepEditor.opened));

// The layers that hold edits the page lacks, as the owner of the unsaved
// work must know them.
export function heldLayers(m) {
  const held = new Set();
  if (m.form && (m.form.typed || m.form.report)) held.add('form');
  if (m.editor) {
    if (!equal(m.editor.working, m.page.interactions)) held.add('interactions');
    const w = m.editor.wizard;
    if (w && wizardHoldsEdits(m.editor)) held.add('wizard');
    if (w?.step === 'Action' && activeActionEdited(w)) held.add('action');
    if (stepHoldsEdits(w)) held.add('step');
  }
  return held;
}
export const Drops = {
  step: ['step'],
  choice: ['step', 'action'],
  wizard: ['wizard', 'action', 'step'],
  editor: ['interactions', 'wizard', 'action', 'step'],
  form: ['form'],
  sidebar: ['form', 'interactions', 'wizard', 'action', 'step'],
};
export const holds = (m, drops) => drops.some((layer) => heldLayers(m).has(layer));
export const holdsAnything = (m) => heldLayers(m).size > 0;
// The page counts as unsaved: its own flag, or edits the sidebar holds.
export const unsaved = (m) => m.dirty || holdsAnything(m);

export const viewOf = (m) => {
  if (m.editor) return m.editor.wizard ? 'wizard' : 'list';
  return m.form ? 'form' : 'closed';
};

// The editor opens on `mapId` with the page's interactions.
export const enterEditor = (m, mapId) => {
  m.editor = { map: mapId, working: clone(m.page.interactions), wizard: null, changed: false };
  // The map form's pick stands down as the editor opens.
  if (m.form?.picking) m.form.picking = false;
};
export const leaveEditor = (m) => {
  m.editor = null;
};

// The page counts as changed as the list's working copy comes to differ from it.
export function noteEdits(m) {
  if (!m.editor) return;
  const changed = !equal(m.editor.working, m.page.interactions);
  if (changed && !m.editor.changed) m.dirty = true;
  m.editor.changed = changed;
}

// A map leaves the page (its block removed, a side text turned to text):
// its interactions go from the page, and from an editor open on another map
// (its working copy and a wizard's copy), which keeps its other edits.
export function mapLeaves(m, mapId) {
  const before = m.page.interactions;
  delete m.page.maps[mapId];
  m.armed.delete(mapId);
  m.page.interactions = withoutMap(before, mapId);
  if (m.form?.mapId === mapId) m.form = null;
  if (!m.editor) return;
  if (m.editor.map === mapId) {
    leaveEditor(m);
    return;
  }
  const follow = (copy) => followedCopy(copy, before, m.page.interactions, mapId);
  m.editor.working = follow(m.editor.working);
  if (m.editor.wizard) m.editor.wizard.copy = follow(m.editor.wizard.copy);
}

// The id the editor gave a new action or trigger: one no interaction of the
// page has had.
export function takeNewId(m, id, what) {
  if (typeof id !== 'string' || id === '' || m.seen.has(id)) {
    throw new Error(`The new ${what} has the id ${JSON.stringify(id)}, which is not new`);
  }
  m.seen.add(id);
  return id;
}

// The next marker id of the map: one more than the largest number among the
// show-marker steps of the wizard's actions aimed at it, the active action's
// included.
export function nextMarkerId(w, mapId) {
  const actions = [...Object.values(w.copy.actions), ...(w.action.target === mapId ? [w.action] : [])];
  let largest = 0;
  for (const action of actions) {
    if (action.target !== mapId) continue;
    for (const step of action.steps) {
      const n = /^marker-(\d+)$/.exec(step.meta?.markerId ?? '');
      if (step.command === 'show-marker' && n) largest = Math.max(largest, Number(n[1]));
    }
  }
  return `marker-${largest + 1}`;
}

export const danglingOf = (definition) =>
  Object.fromEntries(
    Object.entries(definition.triggers ?? {}).filter(([, t]) => !Object.hasOwn(definition.actions ?? {}, t.action)),
  );
