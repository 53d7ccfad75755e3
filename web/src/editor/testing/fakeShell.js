import { vi } from 'vitest';
import { configDocument } from './fixtures.js';

// The fake shell keeps its copy of the editor's state (shell.session.*) as
// JSON in the test document's session storage under this key: a test plants
// a page there as one kept before a restart, and reads what the editor wrote.
export const SESSION_KEY = 'folvaren_workspace_state';

function readSessionCopy({ earlierRun = false, behind = null }) {
  const text = sessionStorage.getItem(SESSION_KEY);
  let state = null;
  try {
    state = text === null ? null : JSON.parse(text);
  } catch {
    state = null;
  }
  // Like the shell, it answers with the text it was handed.
  const copy = state !== null && typeof state === 'object' ? { revision: 1, state: text } : null;
  return { copy, earlierRun: copy !== null && earlierRun, behind };
}

// The window shell as the editor sees it, answering the commands from a table
// of handlers; `calls` records every command in order. `sessionCopy`: what the
// shell says of its copy besides the copy itself ({earlierRun, behind}).
export function fakeShell({ cliArgs = [], locale = 'en_GB', files = {}, sessionCopy = {}, overrides = {} } = {}) {
  const calls = [];
  const store = new Map();
  const handlers = {
    get_cli_args: () => cliArgs,
    load_config: () => configDocument(),
    get_system_locale: () => locale,
    get_themes_dir: () => '/home/ana/.config/com.tornwel.folvaren/themes',
    open_template: ({ name }) => `{{!-- ${name} --}}`,
    open_file: ({ filePath }) => {
      if (Object.hasOwn(files, filePath)) return files[filePath];
      throw 'No such file or directory (os error 2)';
    },
    open_file_b64: () => 'AAAA',
    list_theme_files: () => ['default'],
    read_theme_file: ({ theme }) => ({ content: `/* ${theme} */`, error: null }),
    watch_theme: () => null,
    'shell.path.real_paths': ({ paths }) => paths,
    'shell.media.register': ({ path }) => ({
      address: `http://127.0.0.1:9/media/${encodeURIComponent(path)}`,
      size: 4,
    }),
    'shell.media.release': () => null,
    'shell.preview.scripts_held': () => false,
    'shell.preview.run_scripts': () => null,
    'shell.preview.hold_scripts': () => null,
    'shell.preview.hold': () => ({ held: 'none', cause: null, page: null }),
    'shell.preview.showing': () => null,
    'shell.session.read': () => readSessionCopy(sessionCopy),
    'shell.session.write': ({ state }) => {
      sessionStorage.setItem(SESSION_KEY, state);
      return null;
    },
    ...overrides,
  };
  const invoke = vi.fn(async (cmd, args = {}) => {
    calls.push(cmd);
    if (!Object.hasOwn(handlers, cmd)) throw `Unknown command: ${cmd}`;
    return handlers[cmd](args);
  });
  return {
    calls,
    store,
    shell: {
      invoke,
      listen: vi.fn(async () => () => {}),
      loadStore: vi.fn(async () => ({
        get: async (key) => store.get(key),
        set: async (key, value) => store.set(key, value),
        save: async () => {},
      })),
      setTitle: vi.fn(async () => {}),
      getVersion: vi.fn(async () => '0.1.0'),
    },
  };
}
