import equal from 'fast-deep-equal';
import { log } from '../../shared/log.js';

// The templates the document model needs, in the order they are asked for:
// the page, the head and one per block type. "sidetext-right" shares the
// side-text template and "blank" only ever comes through new_def.
/** @param {import('../../model/blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry */
export function templateNames(blocks, typeRegistry) {
  return ['page', 'head', ...typeRegistry.blockTemplateNames(blocks)];
}

// All templates at once; the set maps each name (its last path segment when
// it holds a backslash) to its text.
export async function fetchTemplates(openTemplate, names) {
  const texts = await Promise.all(names.map((name) => openTemplate(name)));
  const set = {};
  names.forEach((name, index) => {
    set[name.includes('\\') ? name.slice(name.lastIndexOf('\\') + 1) : name] = texts[index];
  });
  return set;
}

// Fetches the set until a fetch returns what is already held (`initial` at
// first; twice at start when that is empty), reporting each new set. A failed fetch is logged and keeps the held set.
export async function loadTemplatesUntilSettled(fetchSet, onNewSet, isCancelled = () => false, initial = {}) {
  let held = initial;
  for (;;) {
    let set;
    try {
      set = await fetchSet();
    } catch (error) {
      log.error('Error loading templates:', error);
      return held;
    }
    if (isCancelled() || equal(set, held)) return held;
    held = set;
    onNewSet(set);
  }
}
