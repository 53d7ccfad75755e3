// Shared test fixtures: the shipped configuration's editor-relevant parts.
import { blockTypeRegistry } from '../../blocks/registry.js';
import { createSessionCopy } from '../state/sessionCopy.js';

export const BLOCK_TYPES = blockTypeRegistry.DEFAULT_BLOCK_TYPES;

export function configDocument() {
  return {
    application: { name: 'Folvaren' },
    blocks: { ...BLOCK_TYPES },
    sideText: { featureType: { text: 'text', image: 'image', map: 'webmap91' } },
    definition: { version: '1.0' },
    featureFlags: {
      codeEditor: { dev: true, prod: false, description: 'code editor' },
      interactions: { dev: true, prod: true, description: 'interactions' },
    },
    model: { src: { dev: '/src/modelWorker.js', prod: 'bundle.model.js' } },
    view: {
      editor: { minWidth: 480, open: false, previewUpdateDebounce: 800 },
      preview: {
        origin: { dev: 'http://localhost:3055', prod: 'folvaren://localhost' },
        minWidth: 250,
        src: { dev: '/src/preview/iframe/index.html', prod: '/src/preview/iframe/index.html' },
      },
      resizeBar: { width: 5 },
      sidebar: { width: 400 },
      toolbar: { height: 40 },
      window: { minHeight: 400, minWidth: 960, title: 'Tornwel Folvaren' },
    },
  };
}

// A Storage-like object in memory; `failWrites` makes setItem throw.
export function memoryStorage(entries = {}, { failWrites = false } = {}) {
  const map = new Map(Object.entries(entries));
  return {
    getItem: (key) => (map.has(key) ? map.get(key) : null),
    setItem: (key, value) => {
      if (failWrites) throw new Error('QuotaExceededError');
      map.set(key, String(value));
    },
    removeItem: (key) => map.delete(key),
    map,
  };
}

// The shell's copy of the editor state as the editor's own sessionCopy.js
// keeps it, over a shell that records each copy it is handed (`writes`, the
// states in order, read from their text) or refuses them all (`fail`).
export function recordingSessionCopy({ answer = null, fail = false } = {}) {
  const writes = [];
  const invoke = async (_service, { state }) => {
    if (fail) throw new Error('No space left on device (os error 28)');
    writes.push(JSON.parse(state));
    return null;
  };
  return { sessionCopy: createSessionCopy(invoke, answer), writes };
}
