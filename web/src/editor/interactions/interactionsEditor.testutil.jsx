// Steps of the interactions editor's tests inside the whole editor: a page
// restored as after a reload, the preview's reports sent as the preview
// sends them, and the sidebar read and clicked as the author does.
import { act } from 'react';
import { expect } from 'vitest';
import { opensPages } from '../testing/modelAnswers.js';
import { click as clickElement, settle } from '../testing/render.jsx';
import { SESSION_KEY } from '../testing/fakeShell.js';
import { definitionToWrappedYaml, parseDefinitionText } from '../../model/pagedef/yamlText.js';
import { configDocument } from '../testing/fixtures.js';
import { fromPreview, sentToPreview } from '../testing/fakePreview.js';
import { asPreviewSends } from '../maps/previewMaps.testutil.js';

export const SERIES_27700 = [1000, 500, 200, 100, 50, 25, 10, 5, 2, 1];
export const LAYERS = [
  { name: 'Base', baseLayer: true },
  { name: 'Roads', baseLayer: false },
];

// `serverMapsCache`: the map lists of servers, by server address, as the
// editor had fetched them before the reload.
export function storePage(definition, serverMapsCache = {}) {
  sessionStorage.setItem(
    SESSION_KEY,
    JSON.stringify({
      code: definitionToWrappedYaml(definition),
      currentFilePath: '/home/ana/pages/harbour.folvaren',
      definition,
      defVersion: '1.0',
      env: 'prod',
      openOnStart: '',
      publishPath: '',
      unsavedChanges: false,
      serverMapsCache,
    }),
  );
}

export const sidebar = () => document.querySelector('#sidebar-content');
export const q = (selector) => sidebar().querySelector(selector);
export const byTestId = (id) => q(`[data-testid="${id}"]`);
export const buttonByText = (text) => [...sidebar().querySelectorAll('button')].find((b) => b.textContent === text);
export const workspace = () => document.getElementById('workspace');
// The page the editor holds, as its session copy keeps it: the page itself,
// or, for a page opened from its file and not changed since, the page that
// file holds (`pageFiles.read(path)` gives the file's text, as the fake
// shell answers it: set by the test that opens files).
export const pageFiles = { read: () => undefined };
export function savedPage() {
  const copy = JSON.parse(sessionStorage.getItem(SESSION_KEY));
  if (copy.definition !== undefined || typeof copy.pageFile !== 'string') return copy.definition;
  const text = pageFiles.read(copy.pageFile);
  return text === undefined ? undefined : parseDefinitionText(text);
}
export const sidebarOpen = () => document.querySelector('#sidebar').dataset.open === 'true';
export const listedIds = () => [...sidebar().querySelectorAll('[data-interaction]')].map((e) => e.dataset.interaction);

export async function click(element) {
  expect(element).toBeTruthy();
  await clickElement(element);
}

// Opens an MUI select and picks the option carrying the attribute.
export async function choose(selectId, optionSelector) {
  await act(async () =>
    document.getElementById(selectId).dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })),
  );
  await settle();
  await click(document.querySelector(`[role="listbox"] ${optionSelector}`));
}

// Answers the confirmation dialog; gives the text it asked.
export async function answer(label) {
  const dialog = document.querySelector('[role="dialog"]');
  expect(dialog).toBeTruthy();
  const text = dialog.textContent;
  await click([...dialog.querySelectorAll('button')].find((b) => b.textContent === label));
  return text;
}

// Waits for the confirmation dialog to finish closing.
export async function dialogGone() {
  for (let round = 0; round < 100 && document.querySelector('[role="dialog"]'); round++) {
    await act(async () => new Promise((resolve) => setTimeout(resolve, 20)));
  }
  expect(document.querySelector('[role="dialog"]')).toBeNull();
}

export { fromPreview };

// Starts the editor on `page` (restored as after a reload) with the preview
// loaded: it reports the layers of each map in `mapIds` and the `anchors`.
// `answer` is how the document model answers; `mapsCache` the servers' map
// lists known already; `overrides` further answers of the shell. Gives
// {editor, sent(command), fromMap(message)}: what the editor sent the
// preview with that command, and a pick answer or zoom report from the
// preview for the editor's request (as the preview's own code tags it).
export async function startOnPage(
  start,
  { page, mapIds, anchors, answer: model = opensPages, mapsCache = {}, overrides = {} },
) {
  storePage(page, mapsCache);
  const config = { ...configDocument(), crs: [{ code: 27700, resolutions: SERIES_27700 }] };
  const editor = await start({
    answer: model,
    overrides: { load_config: () => config, get_active_csp_hosts: () => ['127.0.0.1'], ...overrides },
  });
  await fromPreview(editor.root, { command: 'dom_ready' });
  for (const id of mapIds) {
    await fromPreview(editor.root, { command: 'map_layers', blockId: id, id, payload: LAYERS });
  }
  await fromPreview(editor.root, { command: 'page_anchors', anchors });
  const all = () => sentToPreview(editor.root).filter((m) => m && typeof m === 'object');
  const sent = (command) => sentToPreview(editor.root, command);
  const fromMap = (message) => fromPreview(editor.root, asPreviewSends(all(), message));
  return { editor, sent, fromMap };
}

// A click on the trigger indicator of `elementId`, as the preview tells it.
export const indicator = (editor, { elementId, webmapId, blockId }) =>
  fromPreview(editor.root, { command: 'interaction_highlight', elementId, webmapId, blockId });

const hasEntries = (map) => Object.keys(map ?? {}).length > 0;

// The interactions the preview holds after the "set_interactions" messages
// it was sent (their `data`), read as the preview reads them: the model's
// answers carry {data, def} and always count, as do the interactions
// editor's (`authored`); the editor state's {actions, triggers} count
// unless they are empty while the preview holds some.
export function previewInteractions(messages) {
  let held = { actions: {}, triggers: {} };
  for (const payload of messages) {
    const fromModel = Object.hasOwn(payload ?? {}, 'def');
    const authoritative = fromModel || payload?.authored === true;
    const source = (fromModel ? payload.data : payload) ?? {};
    const next = { actions: source.actions ?? {}, triggers: source.triggers ?? {} };
    const empty = !hasEntries(next.actions) && !hasEntries(next.triggers);
    if (empty && !authoritative && (hasEntries(held.actions) || hasEntries(held.triggers))) continue;
    held = next;
  }
  return held;
}
