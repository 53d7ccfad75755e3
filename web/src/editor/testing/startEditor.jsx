import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { startApp } from '../app/startApp.jsx';
import { preloadLaterParts } from '../app/laterParts.js';
import { blockEditorRegistry } from '../../blocks/editorRegistry.js';
import { settle } from './render.jsx';
import { fakeShell } from './fakeShell.js';
import { FakeWorker } from './fakeWorker.js';
import { previewChannel } from './fakePreview.js';

export const MODULE_URL = 'folvaren://localhost/bundle.main.js';

// Starts the whole editor in the test document with a fake shell and fake
// workers; `stop()` unmounts it. The editor's later parts are loaded first,
// as a started editor has them. `options.blocks` replaces the block types
// the entry hands in.
export async function startEditor(options = {}) {
  await preloadLaterParts(blockEditorRegistry.LATER_PARTS);
  const root = document.createElement('div');
  root.id = 'root';
  document.body.appendChild(root);
  const workers = [];
  const reactRoots = [];
  const fake = fakeShell(options);
  await act(async () => {
    await startApp({
      shell: fake.shell,
      rootElement: root,
      moduleUrl: MODULE_URL,
      prestarted: options.prestarted,
      blocks: options.blocks ?? blockEditorRegistry,
      createWorker: options.prestarted
        ? undefined
        : (url) => {
            const worker = new FakeWorker(url);
            if (options.answer) worker.answer = options.answer;
            workers.push(worker);
            return worker;
          },
      render: (element, tree) => {
        const reactRoot = createRoot(element);
        reactRoots.push(reactRoot);
        reactRoot.render(tree);
      },
    });
  });
  await settle(10);
  if (options.previewReady !== false) await announcePreviewReady(root);
  return {
    ...fake,
    root,
    workers,
    workspace: () => root.querySelector('#workspace'),
    async stop() {
      for (const r of reactRoots) await act(async () => r.unmount());
      root.remove();
    },
  };
}

// The preview frame cannot load its page in the test document; this asks
// for the editor's channel as the page would (testing/fakePreview.js).
export async function announcePreviewReady(root) {
  await previewChannel(root);
}

// For a test file that starts the editor in each test: clears the session,
// quiets the console and stops the editor afterwards. Returns `start`, which
// takes the options of startEditor.
export function editorPerTest({ beforeEach, afterEach, vi }) {
  let current;
  beforeEach(() => {
    sessionStorage.clear();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
  });
  afterEach(async () => {
    await current?.stop();
    current = undefined;
    vi.restoreAllMocks();
  });
  return async (options) => {
    current = await startEditor(options);
    return current;
  };
}
