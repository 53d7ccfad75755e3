// @vitest-environment jsdom
// The interactions editor, the map forms and the page flows under random
// sequences of author actions, in the whole editor with the real document
// model. A model of what the author made says what the page, the open
// views and the preview must hold; after every action the editor must agree
// with it, and these hold whatever the sequence:
// - every action in the page aims at a map the page holds;
// - every trigger's action exists, unless the trigger waited for a missing
//   action as the page was read, and is still as it was read;
// - a map block's location and zoom change only by its own form's Save;
// - nothing the author made is dropped without a question (the questions
//   asked are exactly those the model expects);
// - the preview holds the interactions of the working copy (of the page
//   while the interactions editor is closed).
// FOLVAREN_PROPERTY_RUNS (sequences), FOLVAREN_PROPERTY_STEPS (actions per
// sequence) and FOLVAREN_PROPERTY_SEED run it longer or on other sequences;
// FOLVAREN_PROPERTY_SHRINK=1 shrinks a failing sequence to a shorter one,
// and FOLVAREN_PROPERTY_PATH (with the seed) runs again the sequence a
// failure names by its path.
import fc from 'fast-check';
import equal from 'fast-deep-equal';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { startEditor } from '../testing/startEditor.jsx';
import { savedPage } from './interactionsEditor.testutil.jsx';
import { mapFormFields, question, sidebarView, startSession } from './authorSession.testutil.js';
import {
  COAST,
  STORY,
  danglingOf,
  mapsOf,
  modelOf,
  noteEdits,
  placesOf,
  project,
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
  expect(project(page), "the page's interactions").toEqual(m.page.interactions);
  expect(placesOf(page), "the page's maps").toEqual(m.page.maps);
  if (viewOf(m) === 'form' && Object.hasOwn(m.page.maps, m.form)) {
    const shown = mapFormFields();
    const stored = m.page.maps[m.form];
    expect(shown && [Number(shown.x), Number(shown.y)], 'the map form location').toEqual([
      Number(stored.x),
      Number(stored.y),
    ]);
  }
  const held = m.editor ? (m.editor.wizard ? null : m.editor.working) : m.page.interactions;
  if (held && Object.keys(m.page.maps).length > 0) {
    await s.until(() => equal(project(s.previewHolds()), held));
    expect(project(s.previewHolds()), "the preview's interactions").toEqual(held);
  }
}

// Runs the author's actions; after each, the editor at rest must agree with
// the model. A failure names the actions taken.
async function runSession(steps) {
  sessionStorage.clear();
  localStorage.clear();
  const session = await startSession(startEditor, { page: STORY, openable: STORY, mapsOf, maps: [COAST] });
  session.dangling = danglingOf(STORY);
  const model = modelOf(STORY);
  const taken = [];
  try {
    for (const step of steps) {
      const action = nextAction(model, step);
      taken.push(action.toString());
      await action.run(model, session);
      noteEdits(model);
      await session.quiet();
      await verify(model, session);
    }
  } catch (error) {
    error.message = `After ${taken.join(', ')}:\n${error.message}`;
    throw error;
  } finally {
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
