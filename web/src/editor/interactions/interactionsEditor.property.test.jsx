// @vitest-environment jsdom
// The interactions editor, the map forms and the page flows under random
// sequences of author actions, in the whole editor with the real document
// model. A model of what the author made says what the page, the open
// views, the sidebar's layers and the preview must hold; after every action
// the editor must agree with it, and these hold whatever the sequence:
// - the page's interactions are exactly the model's, whole and keyed by id:
//   every action's name, map, `concurrent` and steps (command, parameters,
//   marker ids), every trigger's name, type, element, `once` and action;
// - every action in the page aims at a map the page holds;
// - every trigger's action exists, unless the trigger waited for a missing
//   action as the page was read, and is still as it was read;
// - a map block's location changes only by its own form's Save;
// - nothing the author made is dropped without a question: every way out
//   asks exactly when a layer it drops holds edits, and the page counts as
//   unsaved (Save enabled, New, Open and the window's close asking) while
//   any layer does;
// - the wizard's edits (actions created, renamed, deleted; steps) are its
//   own until Finish;
// - the preview holds the interactions of the working copy (of the page
//   while the interactions editor is closed), and no marker that none of
//   them shows.
// Now and then the author acts while the model's answers to the previous
// action are still on their way.
// FOLVAREN_PROPERTY_RUNS (sequences), FOLVAREN_PROPERTY_STEPS (actions per
// sequence) and FOLVAREN_PROPERTY_SEED run it longer or on other sequences;
// FOLVAREN_PROPERTY_SHRINK=1 shrinks a failing sequence to a shorter one,
// FOLVAREN_PROPERTY_PATH (with the seed) runs again the sequence a failure
// names by its path, and FOLVAREN_PROPERTY_TRACE=1 writes each action to
// standard error as it is taken. A failure names the actions taken, a
// hurried one with "!".
import fc from 'fast-check';
import equal from 'fast-deep-equal';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { startEditor } from '../testing/startEditor.jsx';
import { savedPage } from './interactionsEditor.testutil.jsx';
import {
  chosenAction,
  mapFormFields,
  question,
  sidebarView,
  startSession,
  stepFields,
  stepParamsShown,
  toolbarSaveEnabled,
  wizardStep,
} from './authorSession.testutil.js';
import {
  COAST,
  STORY,
  TEXT_FORM,
  contentOf,
  danglingOf,
  mapsOf,
  modelOf,
  noteEdits,
  placesOf,
  unsaved,
  viewOf,
} from './authorModel.testutil.js';
import { AUTHOR_STEP, nextAction } from './authorActions.testutil.js';

const RUNS = Number(process.env.FOLVAREN_PROPERTY_RUNS || 8);
const STEPS = Number(process.env.FOLVAREN_PROPERTY_STEPS || 12);
const SEED = Number(process.env.FOLVAREN_PROPERTY_SEED || 2);
const SHRINK = process.env.FOLVAREN_PROPERTY_SHRINK === '1';
// The path a failure reports, with its seed: that sequence alone, again.
const PATH = process.env.FOLVAREN_PROPERTY_PATH || undefined;

// A step takes a second or two on a busy two-core machine.
vi.setConfig({ testTimeout: Math.max(600000, RUNS * STEPS * 10000) });

beforeEach(() => {
  sessionStorage.clear();
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

// A step's parameters as the steps table writes them.
function paramsText(params) {
  if (Array.isArray(params)) return params.join(', ');
  if (!params || typeof params !== 'object') return '';
  const value = (v) => (v !== null && typeof v === 'object' ? JSON.stringify(v) : String(v));
  return Object.entries(params)
    .map(([key, v]) => `${key}: ${value(v)}`)
    .join(', ');
}

// The marker ids of the show-marker steps of the actions aimed at the map.
const markersOf = (interactions, mapId) =>
  Object.values(interactions.actions)
    .filter((action) => action.target === mapId)
    .flatMap((action) => action.steps)
    .filter((step) => step.command === 'show-marker')
    .map((step) => step.meta?.markerId);

function verifyWizard(w) {
  expect(wizardStep(), "the wizard's step").toBe(w.step);
  const chosen = Object.hasOwn(w.copy.actions, w.trigger.action) ? w.trigger.action : '';
  expect(chosenAction(), 'the action chosen').toBe(chosen);
  const editor = w.stepEditor;
  if (editor) {
    const shown = stepFields();
    if (['pan', 'show-marker'].includes(editor.working.command)) {
      expect(shown, "the step editor's location").toEqual({ x: editor.working.params.x, y: editor.working.params.y });
    }
    return;
  }
  const steps = w.trigger.action ? w.action.steps : [];
  expect(stepParamsShown(), "the active action's steps").toEqual(steps.map((step) => paramsText(step.params)));
}

// What must hold after every action.
async function verify(m, s) {
  expect(question(), 'a question left open').toBeNull();
  expect(sidebarView(), 'the sidebar').toBe(viewOf(m));
  const page = savedPage();
  const mapIds = mapsOf(page).map((map) => map.id);
  for (const [id, action] of Object.entries(page.actions ?? {})) {
    expect(mapIds, `the map of action ${id}`).toContain(action.target);
  }
  for (const [id, trigger] of Object.entries(page.triggers ?? {})) {
    if (!Object.hasOwn(page.actions ?? {}, trigger.action)) {
      expect(trigger, `trigger ${id} without its action`).toEqual(s.dangling[id]);
    }
  }
  expect(contentOf(page), "the page's interactions").toEqual(m.page.interactions);
  // The file keeps the order of the records: the page's own in their order,
  // new ones after them.
  const order = (interactions) => ({
    actions: Object.keys(interactions.actions ?? {}),
    triggers: Object.keys(interactions.triggers ?? {}),
  });
  expect(order(page), "the order of the page's interactions").toEqual(order(m.page.interactions));
  expect(placesOf(page), "the page's maps").toEqual(m.page.maps);
  expect(document.getElementById('workspace').dataset.unsaved, "the page's unsaved flag").toBe(String(m.dirty));
  expect(toolbarSaveEnabled(), 'Save offered while the page counts as unsaved').toBe(unsaved(m));
  if (viewOf(m) === 'form' && m.form.mapId !== TEXT_FORM && Object.hasOwn(m.page.maps, m.form.mapId)) {
    const shown = mapFormFields();
    const expected = m.form.typed ?? m.page.maps[m.form.mapId];
    expect(shown && [Number(shown.x), Number(shown.y)], 'the map form location').toEqual([
      Number(expected.x),
      Number(expected.y),
    ]);
  }
  if (m.editor?.wizard) verifyWizard(m.editor.wizard);
  const held = m.editor ? (m.editor.wizard ? null : m.editor.working) : m.page.interactions;
  if (held && Object.keys(m.page.maps).length > 0) {
    await s.until(() => equal(contentOf(s.previewHolds()), held));
    expect(contentOf(s.previewHolds()), "the preview's interactions").toEqual(held);
    s.readSent();
    for (const mapId of Object.keys(m.page.maps)) {
      const kept = new Set(markersOf(held, mapId));
      const stale = [...(s.markers.get(mapId) ?? [])].filter((markerId) => !kept.has(markerId));
      expect(stale, `markers the preview shows on ${mapId} that no step shows`).toEqual([]);
    }
  }
}

// Runs the author's actions; after each, the editor at rest must agree with
// the model. A failure names the actions taken.
async function runSession(steps) {
  sessionStorage.clear();
  localStorage.clear();
  const session = await startSession(startEditor, { page: STORY, openable: STORY, mapsOf, maps: [COAST] });
  session.dangling = danglingOf(STORY);
  const model = modelOf(STORY, document.getElementById('workspace').dataset.filePath);
  const taken = [];
  try {
    for (const [i, step] of steps.entries()) {
      const action = nextAction(model, step);
      // A hurried action's answers are still on their way as the next
      // action starts; the editor is checked once it is at rest.
      const hurry = step.hurry && i < steps.length - 1;
      taken.push(`${action}${hurry ? '!' : ''}`);
      if (process.env.FOLVAREN_PROPERTY_TRACE) process.stderr.write(`${action}\n`);
      session.answerDelay = hurry ? 30 : 0;
      await action.run(model, session);
      noteEdits(model);
      if (hurry) continue;
      await session.quiet();
      if (process.env.FOLVAREN_PROPERTY_TRACE) process.stderr.write(`verify\n`);
      await verify(model, session);
    }
  } catch (error) {
    error.message = `After ${taken.join(', ')}:\n${error.message}`;
    throw error;
  } finally {
    if (process.env.FOLVAREN_PROPERTY_TRACE) process.stderr.write(`stop\n`);
    await session.editor.stop();
  }
}

it('keeps what the author made, in the page, the views and the preview, through any sequence of author actions', async () => {
  await fc.assert(fc.asyncProperty(fc.array(AUTHOR_STEP, { minLength: STEPS, maxLength: STEPS }), runSession), {
    numRuns: RUNS,
    seed: SEED,
    path: PATH,
    endOnFailure: !SHRINK,
    verbose: 1,
  });
});
