// The model of what the author made, for the property test of the
// interactions editor: the story page it starts from, the page's maps and
// interactions as the author knows them (by name), and the model's state
// with the rules it follows.
import equal from 'fast-deep-equal';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { SERVER } from './authorSession.testutil.js';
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
export const placesOf = (definition) =>
  Object.fromEntries(mapsOf(definition).map(({ id, blockId, ...place }) => [id, { blockId, ...place }]));

// Interactions as the author knows them, by name: each trigger's action
// (null when it names none the page has) and element, each action's map
// and number of steps.
export function project(interactions) {
  const actions = interactions?.actions ?? {};
  const triggers = interactions?.triggers ?? {};
  return {
    actions: Object.fromEntries(
      Object.values(actions).map((a) => [a.name, { target: a.target, steps: (a.steps ?? []).length }]),
    ),
    triggers: Object.fromEntries(
      Object.values(triggers).map((t) => [t.name, { action: actions[t.action]?.name ?? null, origin: t.origin }]),
    ),
  };
}
const clone = (value) => structuredClone(value);

// What leaving the page takes along with a map: its actions, the triggers
// that start them, and the triggers waiting for an action the page lacks.
export function withoutMap(interactions, mapId) {
  const actions = Object.fromEntries(Object.entries(interactions.actions).filter(([, a]) => a.target !== mapId));
  const triggers = Object.fromEntries(
    Object.entries(interactions.triggers).filter(([, t]) => t.action !== null && Object.hasOwn(actions, t.action)),
  );
  return { actions, triggers };
}

export function withoutTrigger(interactions, name) {
  const { [name]: gone, ...triggers } = interactions.triggers;
  const actions = { ...interactions.actions };
  if (gone?.action && !Object.values(triggers).some((t) => t.action === gone.action)) delete actions[gone.action];
  return { actions, triggers };
}

// The model: the page as the editor should hold it, whether it has unsaved
// changes, the interactions editor (its map, working copy and an
// interaction left open in the wizard) and the map form open in the sidebar.
export function modelOf(definition) {
  return {
    page: {
      maps: placesOf(definition),
      interactions: project(definition),
      blocks: definition.blocks.length,
      title: definition.title ?? 'New Page',
    },
    dirty: false,
    editor: null,
    form: null,
    formDirty: false,
    // The maps on which the preview waits for a click to answer a pick.
    armed: new Set(),
    next: 1,
  };
}
// The model's `form` for an open block form that holds no map.
export const TEXT_FORM = '#text';
export const hasChanges = (m) => Boolean(m.editor) && !equal(m.editor.working, m.page.interactions);
export const editorUnsaved = (m) => hasChanges(m) || Boolean(m.editor?.wizard);
export const anythingUnsaved = (m) => m.dirty || m.formDirty || editorUnsaved(m);
export const viewOf = (m) => {
  if (m.editor) return m.editor.wizard ? 'wizard' : 'list';
  return m.form ? 'form' : 'closed';
};
export const pageMapIds = (m) => Object.keys(m.page.maps);
export const pick = (list, k) => list[k % list.length];

export const leaveEditor = (m) => {
  m.editor = null;
};

// Opens the editor on `mapId` from the model's point of view.
export const enterEditor = (m, mapId) => {
  m.editor = { map: mapId, working: clone(m.page.interactions), wizard: null, changed: false };
};

// The page counts as changed as the working copy comes to differ from it.
export function noteEdits(m) {
  if (!m.editor) return;
  const changed = hasChanges(m);
  if (changed && !m.editor.changed) m.dirty = true;
  m.editor.changed = changed;
}

export const danglingOf = (definition) =>
  Object.fromEntries(
    Object.entries(definition.triggers ?? {}).filter(([, t]) => !Object.hasOwn(definition.actions ?? {}, t.action)),
  );
