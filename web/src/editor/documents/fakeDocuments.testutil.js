import { afterEach, beforeEach, vi } from 'vitest';
import { createDocumentFlows } from './documentFlows.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { normalisePath } from './outsideMedia.js';
import { pageTextAnswer } from '../../model/pagedef/pageFile.js';
import { readPageText } from '../../model/pagedef/yamlText.js';

// The shell's real-path service over a file system whose symbolic links are
// `links` (the link's path -> the absolute path it points to) and where the
// `missing` paths name nothing: each path with its links followed and its
// "." and ".." steps resolved, or null.
export function fakeRealPaths(links = {}, missing = []) {
  const resolve = (path, depth = 0) => {
    if (depth > 16) return null;
    const normal = normalisePath(path);
    for (const [link, target] of Object.entries(links)) {
      if (normal === link || normal.startsWith(`${link}/`))
        return resolve(target + normal.slice(link.length), depth + 1);
    }
    return missing.includes(normal) ? null : normal;
  };
  return async (paths) => paths.map((path) => resolve(path));
}

// A file system of {path: {time, text}}, with the symbolic links `links` of
// fakeRealPaths, behind the backend members the document flows use. Copies
// keep the source's time, as the native copy does. A file {refused: text}
// is one the native side refuses to read with that text.
export function fakeBackend(files = {}, { failSave, failColocate, blankPage, links } = {}) {
  const disk = new Map(Object.entries(files));
  const timeOf = (path) => disk.get(path)?.time ?? 0;
  const backend = {
    disk,
    getFilesModifiedTime: vi.fn(async (paths) => Object.fromEntries(paths.map((p) => [p, timeOf(p)]))),
    listDirectory: vi.fn(async (folder) =>
      Object.fromEntries(
        [...disk]
          .filter(([p]) => p.startsWith(folder) && !p.slice(folder.length).match(/[/\\]/))
          .map(([p, f]) => [p, f.time]),
      ),
    ),
    saveDefinition: vi.fn(async (data, path) => {
      if (failSave) throw failSave;
      disk.set(path, { time: 9000, text: data });
      return 'File saved successfully';
    }),
    colocateMedia: vi.fn(async (transfers) => {
      if (failColocate) throw failColocate;
      const warnings = [];
      for (const { from, to } of transfers) {
        if (!disk.has(from)) warnings.push(`Source file does not exist: '${from}'`);
        else disk.set(to, { ...disk.get(from) });
      }
      return { warnings };
    }),
    publish: vi.fn(async (data, path) => {
      disk.set(path, { time: 9000, text: data });
      return null;
    }),
    newDefinition: vi.fn(
      async () =>
        blankPage ?? 'page:\n  version: "1.0"\n  locale: en-GB\n  theme: default\n  title: New Page\n  blocks: []\n',
    ),
    openFile: vi.fn(async (path) => {
      if (!disk.has(path)) throw new Error('No such file or directory (os error 2)');
      if (disk.get(path).refused) throw disk.get(path).refused;
      return disk.get(path).text;
    }),
    realPaths: vi.fn(fakeRealPaths(links)),
    confirmExit: vi.fn(async () => null),
    cancelExit: vi.fn(async () => null),
  };
  return backend;
}

// A broker whose model answers "publish" with `publishAnswer(request)`, and
// reads page files' texts as the worker does. `sent` lists what else it was
// sent, `read` the texts it read.
export function fakeBroker(publishAnswer = () => ({ html: '<html></html>', transfers: [] })) {
  const listeners = new Map();
  let next = 0;
  const answer = (message) => setTimeout(() => [...listeners.values()].forEach((l) => l(message)), 0);
  const broker = {
    sent: [],
    read: [],
    listeners,
    registerModelListener: vi.fn((callback) => {
      const id = `ml_${++next}`;
      listeners.set(id, callback);
      return id;
    }),
    removeModelListener: vi.fn((id) => listeners.delete(id)),
    sendToModel: vi.fn((message) => {
      const { type, request, requestId } = message;
      if (type === 'read_page') {
        broker.read.push(request);
        answer({ type, requestId, response: pageTextAnswer(request, readPageText) });
        return;
      }
      broker.sent.push(message);
      if (type === 'publish') answer({ type, requestId, response: publishAnswer(request) });
      if (type === 'open_definition') answer({ type, response: { def: request, changed: true } });
    }),
  };
  return broker;
}

// The editor state's members the flows read and call.
export function fakeAppState(initial = {}) {
  const state = { currentFilePath: '', publishPath: '', unsavedChanges: true, ...initial };
  return Object.assign(state, {
    clearMapsCache: vi.fn(),
    setCode: vi.fn(),
    newBlankDef: vi.fn(),
    setFilePath: vi.fn((path) => {
      state.currentFilePath = path;
    }),
    setPublishPath: vi.fn((path) => {
      state.publishPath = path;
    }),
    setUnsavedChanges: vi.fn((flag) => {
      state.unsavedChanges = flag;
    }),
  });
}

// Everything createDocumentFlows asks for; `answers` are the confirmation
// dialog's answers (true for "Yes"), `paths` the file dialogs' answers,
// taken in order, and `links` the symbolic links of fakeRealPaths.
export function fakeDeps({ files, backendOptions, state, publishAnswer, answers = [], paths = [], links } = {}) {
  const confirmations = [];
  const dialogCalls = [];
  const dialog = (kind) =>
    vi.fn(async (options) => {
      dialogCalls.push({ kind, ...options });
      return paths.shift() ?? null;
    });
  return {
    appState: fakeAppState(state),
    backend: fakeBackend(files, { ...backendOptions, links }),
    broker: fakeBroker(publishAnswer),
    mediaMembers: blockTypeRegistry.MEDIA_MEMBERS,
    dialogs: { open: dialog('open'), save: dialog('save') },
    dialogCalls,
    confirmations,
    notify: vi.fn(),
    // An open tells its progress only past the runs of these tests, which count notices.
    openProgressDelay: 60000,
    openConfirm: vi.fn((options) => {
      confirmations.push(options);
      const yes = answers.shift();
      setTimeout(() => (yes ? options.onConfirm() : options.onCancel()), 0);
    }),
    setAppTitle: vi.fn(),
    stripMedia: (definition) => definition,
    t: (_key, text) => text,
    loadThemeCss: vi.fn(async () => ''),
    closeSidebar: vi.fn(),
    clearFormValues: vi.fn(),
  };
}

// The document operations over fresh fakes: {deps, flows}.
export function flowsWith(options) {
  const deps = fakeDeps(options);
  return { deps, flows: createDocumentFlows(() => deps) };
}

// Silences the console's error and warning logs of every test in the file;
// tests may still inspect the spies.
export function quietConsole() {
  beforeEach(() => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
  });
  afterEach(() => vi.restoreAllMocks());
}
