// The whole editor with the real document model, driven as an author drives
// it, with a preview that answers as the real one does: it reports the maps
// and headings of the page it shows, a click on a map answers every pick
// armed on that map, and it keeps the markers it is told to show. What the
// session reads back: the editor's page (as the session copy holds it), the
// files it saved, the interactions and markers the preview holds, which view
// the sidebar shows, the map form's and the step editor's fields, and the
// answers to the window's close requests. The model's answers may be held
// back (`answerDelay`, in ms), so that the author acts while they are on
// their way.
import { act } from 'react';
import { realModelAnswers } from '../testing/modelAnswers.js';
import { click as clickElement, settle, type } from '../testing/render.jsx';
import { definitionToWrappedYaml, parseDefinitionText } from '../../model/pagedef/yamlText.js';
import { SERVERS_KEY } from '../servers/ServerStore.js';
import {
  LAYERS,
  byTestId,
  choose,
  fromPreview,
  pageFiles,
  previewInteractions,
  q,
  savedPage,
  sidebar,
  sidebarOpen,
  startOnPage,
} from './interactionsEditor.testutil.jsx';
import { previewChannel, sentToPreview } from '../testing/fakePreview.js';

export const SERVER = 'http://127.0.0.1:9/';
const BLANK = 'page:\n  title: New Page\n  theme: default\n  blocks: []\n';
const PICKS = new Set(['pick_map_location', 'pick_marker_location']);

// Waits for `done()` in real time; false when it did not come about.
async function waitFor(done, rounds = 150) {
  for (let round = 0; round < rounds && !done(); round++) {
    await act(async () => new Promise((resolve) => setTimeout(resolve, 20)));
  }
  return Boolean(done());
}

async function clickOn(element, what) {
  if (!element) throw new Error(`No ${what} to click`);
  if (element.disabled) throw new Error(`The ${what} is disabled`);
  await clickElement(element);
}

const toolbarButton = (label) => document.querySelector(`#toolbar button[aria-label="${label}"]`);

// The headings the preview reports for a page: each block's level-2
// headings, ids made from their text ("## Cove" in block b gives h-cove).
export function anchorsOf(definition) {
  const anchors = [];
  for (const block of definition?.blocks ?? []) {
    const texts = [block.content, block.narrative?.content].filter((text) => typeof text === 'string');
    for (const text of texts) {
      for (const [, title] of text.matchAll(/^## (.+)$/gm)) {
        anchors.push({ id: `h-${title.toLowerCase()}`, label: title, tagName: 'h2', blockId: block.id });
      }
    }
  }
  return anchors;
}

// Starts the editor on `page`; the Open dialog always chooses a new file
// holding `openable`. `mapsOf(definition)` gives the element ids and block
// ids of the page's maps; `maps` is the map list of the one server, SERVER.
export async function startSession(start, { page, openable, mapsOf, maps }) {
  localStorage.setItem(SERVERS_KEY, JSON.stringify([{ id: 1, name: 'Local', url: SERVER }]));
  const files = {};
  const saves = [];
  let opened = 0;
  const model = realModelAnswers();
  const overrides = {
    new_def: () => BLANK,
    save_def: ({ data, filePath }) => {
      files[filePath] = data;
      saves.push(filePath);
      return null;
    },
    'shell.dialog.open': () => `/home/ana/pages/opened-${++opened}.folvaren`,
    open_file: ({ filePath }) => files[filePath] ?? definitionToWrappedYaml(openable),
  };
  pageFiles.read = (filePath) => overrides.open_file({ filePath });
  const { editor, sent } = await startOnPage(start, {
    page,
    mapIds: mapsOf(page).map((map) => map.id),
    anchors: anchorsOf(page),
    answer: model,
    overrides,
    mapsCache: { [SERVER]: maps },
  });

  // The file dialogs answer through the bridge the shell injects; the
  // server answers its map list (the editor forgets the one it had with
  // each new or opened page).
  window.__FOLVAREN_IPC__ = { invoke: (cmd, args) => editor.shell.invoke(cmd, args) };
  const fetchBefore = globalThis.fetch;
  globalThis.fetch = async (url) =>
    url === `${SERVER}embedded/maps`
      ? new Response(JSON.stringify({ maps }))
      : new Response('{}', { status: 404, statusText: 'Not Found' });
  const stop = editor.stop;
  editor.stop = async () => {
    delete window.__FOLVAREN_IPC__;
    globalThis.fetch = fetchBefore;
    await stop();
  };

  // Every answer of the model is counted from its post to its delivery,
  // which comes `session.answerDelay` ms later.
  const worker = editor.workers[0];
  let inFlight = 0;
  worker.emit = (data) => {
    inFlight++;
    setTimeout(() => {
      inFlight--;
      worker.listeners.message.forEach((listener) => listener({ data: structuredClone(data) }));
    }, session.answerDelay);
  };

  const posted = () => sentToPreview(editor.root);
  const session = {
    editor,
    model,
    files,
    saves,
    sent,
    armed: new Map(),
    reported: { maps: new Set(mapsOf(page).map((map) => map.id)), anchors: JSON.stringify(anchorsOf(page)) },
    seen: posted().length,
    frame: editor.root.querySelector('iframe#preview'),
    mapsOf,
    answerDelay: 0,
    // The markers the preview shows, by map element id.
    markers: new Map(),
  };

  const shown = (mapId) => {
    if (!session.markers.has(mapId)) session.markers.set(mapId, new Set());
    return session.markers.get(mapId);
  };
  // A highlighted marker the preview does not show yet is placed from the
  // show-marker step of the interactions it holds.
  const stepShows = (mapId, markerId) =>
    Object.values(session.previewHolds().actions).some(
      (action) =>
        action?.target === mapId &&
        (action.steps ?? []).some((step) => step?.command === 'show-marker' && step.meta?.markerId === markerId),
    );
  const MARKERS = {
    marker_highlight: ({ id, markerId }) => stepShows(id, markerId) && shown(id).add(markerId),
    marker_remove: ({ id, markerId }) => shown(id).delete(markerId),
    marker_restore: ({ id, markers }) => (markers ?? []).forEach((marker) => shown(id).add(marker.markerId)),
  };

  // What the preview does with the messages the editor sent it since last
  // time: it arms the picks asked for, and shows and hides markers.
  session.readSent = () => {
    const all = posted();
    for (const message of all.slice(session.seen)) {
      MARKERS[message?.command]?.(message.data ?? {});
      if (!PICKS.has(message?.command)) continue;
      const { options: _options, pan: _pan, ...asked } = message.data ?? {};
      const watching = session.armed.get(asked.id) ?? [];
      session.armed.set(asked.id, [...watching, { command: message.command, ...asked }]);
    }
    session.seen = all.length;
  };

  // The preview follows what the editor sent it, and reports the maps and
  // headings of the page it now shows.
  session.catchUp = async () => {
    // A new or opened page comes in a new preview document: it starts as the
    // preview page does, with no pick armed, no marker and none of its maps
    // reported.
    const frame = editor.root.querySelector('iframe#preview');
    if (frame !== session.frame) {
      session.frame = frame;
      session.readSent();
      session.armed.clear();
      session.markers.clear();
      session.reported = { maps: new Set(), anchors: null };
      await previewChannel(editor.root);
      await fromPreview(editor.root, { command: 'dom_ready' });
    }
    session.readSent();
    const page = savedPage();
    for (const map of mapsOf(page)) {
      if (session.reported.maps.has(map.id)) continue;
      session.reported.maps.add(map.id);
      await fromPreview(editor.root, { command: 'map_layers', blockId: map.blockId, id: map.id, payload: LAYERS });
    }
    const anchors = JSON.stringify(anchorsOf(page));
    if (anchors !== session.reported.anchors) {
      session.reported.anchors = anchors;
      await fromPreview(editor.root, { command: 'page_anchors', anchors: anchorsOf(page) });
    }
  };

  // Waits until the model has no answer on its way and the preview has
  // caught up with what it was sent.
  session.quiet = async () => {
    if (!(await waitFor(() => inFlight === 0))) throw new Error('The model did not answer');
    await settle();
    await session.catchUp();
  };

  // A plain click on the preview's map: it answers every pick armed on it,
  // a marker pick placing its ghost marker there.
  session.clickMap = async (mapId, point) => {
    session.readSent();
    const watching = session.armed.get(mapId) ?? [];
    session.armed.delete(mapId);
    for (const asked of watching) {
      if (asked.command === 'pick_marker_location') shown(mapId).add(asked.markerId);
      await fromPreview(editor.root, { ...asked, payload: point });
    }
  };

  // A close request of the window, as the shell sends it.
  session.requestExit = async () => {
    const [, onExit] = editor.shell.listen.mock.calls.find(([event]) => event === 'app-exit-requested');
    // The answer waits for the author's, so it is not waited for here.
    await act(async () => {
      onExit({ payload: null });
    });
    await settle();
  };

  session.until = (done) => waitFor(done);
  session.previewHolds = () => previewInteractions(sent('set_interactions').map((message) => message.data));
  return session;
}

// Which view the sidebar shows: "closed", "list", "wizard", or "form" (a
// block form, or the Add Block list).
export function sidebarView() {
  if (!sidebarOpen()) return 'closed';
  if (q('[data-interactions-view="wizard"]')) return 'wizard';
  if (q('[data-interactions-view="list"]')) return 'list';
  return 'form';
}

export const mapFormFields = () => {
  const field = (name) => q(`form[data-block-form] input[name="${name}"]`);
  return field('x') && field('y') ? { x: field('x').value, y: field('y').value } : null;
};

const stepEditor = () => q('[data-testid="step-editor"]');
export const stepFields = () => {
  const field = (name) => stepEditor()?.querySelector(`input[name="${name}"]`);
  return field('x') && field('y') ? { x: field('x').value, y: field('y').value } : null;
};
// The resolution the step editor's zoom slider shows, as a number.
export const shownResolution = () => {
  const caption = [...(stepEditor()?.querySelectorAll('.MuiTypography-caption') ?? [])].find((element) =>
    element.textContent.startsWith('Resolution'),
  );
  return caption ? Number(caption.textContent.replace(/^Resolution:/, '')) : null;
};
// The action the Action step's select shows ("" for none).
export const chosenAction = () => q('#interaction-action')?.parentElement.querySelector('input')?.value ?? null;
// The parameters of the steps table, as it writes them.
export const stepParamsShown = () =>
  [...sidebar().querySelectorAll('[data-testid="step-params"]')].map((e) => e.textContent);
export const wizardStep = () => q('[data-wizard-step]')?.dataset.wizardStep ?? null;
export const toolbarSaveEnabled = () => !toolbarButton('Save')?.disabled;

// The confirmation dialog's text, or null; answer(label) answers it.
export const question = () => document.querySelector('[role="dialog"]')?.textContent ?? null;

export async function answerQuestion(label) {
  const dialog = document.querySelector('[role="dialog"]');
  await clickOn(
    [...(dialog?.querySelectorAll('button') ?? [])].find((b) => b.textContent === label),
    `"${label}" answer`,
  );
  if (!(await waitFor(() => question() === null))) throw new Error('The question stayed open');
}

export const Steps = {
  toolbar: (label) => clickOn(toolbarButton(label), `toolbar ${label}`),
  clickTestId: (id) => clickOn(byTestId(id), id),
  closeTitleBar: () =>
    clickOn(q('[data-interactions-view] [data-form-title-bar] button[aria-label="Close"]'), 'title bar close'),
  openForm: (session, blockId) => fromPreview(session.editor.root, { command: 'fetch_block', id: blockId }),
  async enterFromForm() {
    if (!(await waitFor(() => q('form[data-block-form]')))) throw new Error('No form opened');
    await clickOn(
      [...document.querySelectorAll('#sidebar-content button')].find((b) => b.textContent === 'Interactions'),
      'Interactions button',
    );
  },
  removeBlock: (session, blockId) => fromPreview(session.editor.root, { command: 'remove_block', id: blockId }),
  indicator: (session, message) => fromPreview(session.editor.root, { command: 'interaction_highlight', ...message }),
  listed: () =>
    [...document.querySelectorAll('#sidebar-content [data-interaction]')].map((card) => ({
      id: card.dataset.interaction,
      name: card.querySelector('[data-testid="interaction-name"]')?.textContent,
    })),
  deleteListed: (id) => clickOn(q(`[data-interaction="${id}"] button[aria-label="Delete"]`), `delete ${id}`),
  editListed: (id) => clickOn(q(`[data-interaction="${id}"] button[aria-label="Edit"]`), `edit ${id}`),
  // From the list to the Action step of a new interaction with a new action.
  async newInteraction(name, anchor, actionName) {
    await clickOn(byTestId('interaction-add'), 'add interaction');
    await type(q('[data-testid="interaction-name-field"]'), name);
    await clickOn(byTestId('wizard-next'), 'Next');
    await choose('interaction-trigger', `[data-anchor="${anchor}"]`);
    await clickOn(byTestId('wizard-next'), 'Next');
    await clickOn(byTestId('action-create'), 'create action');
    await type(q('[data-testid="action-name-field"]'), actionName);
    await clickOn(byTestId('action-name-save'), 'save action name');
  },
  async panStep() {
    await clickOn(byTestId('step-add'), 'add step');
    await choose('step-command', '[data-command="pan"]');
  },
  async typeStep(x, y) {
    const field = (name) => byTestId('step-editor').querySelector(`input[name="${name}"]`);
    await type(field('x'), x);
    await type(field('y'), y);
  },
  // The step editor's Pick Location (the map form's lies hidden under it).
  pick: () => clickOn(byTestId('step-editor')?.querySelector('[data-testid="pick-location"]'), 'Pick Location'),
  // The map form's Pick Location.
  formPick: () => clickOn(q('form[data-block-form] [data-testid="pick-location"]'), "the form's Pick Location"),
  stepButton: (index, label) => clickOn(q(`[data-step="${index}"] button[aria-label="${label}"]`), `${label} ${index}`),
  chooseCommand: (command) => choose('step-command', `[data-command="${command}"]`),
  chooseLayer: (layer) => choose('step-layer', `[data-layer="${layer}"]`),
  chooseAction: (id) => choose('interaction-action', id ? `[data-action="${id}"]` : '[data-value=""]'),
  zoomBy: (sign) =>
    clickOn(
      [...(byTestId('step-editor')?.querySelectorAll('p') ?? [])].find((p) => p.textContent === sign),
      `zoom ${sign}`,
    ),
  typeInStep: (name, value) => type(byTestId('step-editor').querySelector(`input[name="${name}"]`), value),
  typeName: (value) => type(q('[data-testid="interaction-name-field"]'), value),
  typeActionName: (value) => type(q('[data-testid="action-name-field"]'), value),
  chooseAnchor: (anchor) => choose('interaction-trigger', `[data-anchor="${anchor}"]`),
  toggleOnce: () =>
    clickOn(
      [...sidebar().querySelectorAll('label')].find((l) => l.textContent === 'Run once')?.querySelector('input'),
      'Run once',
    ),
  clickCard: (type) => clickOn(q(`[data-block-card="${type}"]`), `${type} card`),
  chooseOption: (name, value) => choose(`muiselect_${name}`, `[role="option"][data-value="${value}"]`),
  typeField: async (name, value) => {
    const field = q(`form[data-block-form] [name="${name}"]`);
    if (!field) throw new Error(`No field ${name}`);
    await type(field, value);
  },
};

// The page a saved file holds.
export const fileDefinition = (text) => parseDefinitionText(text);
