// YAML text of page definitions, read and written with the yaml package.
import { stringify } from 'yaml';
import { unwrapDefinition } from './pageDef.js';
import { PageFileError, pageOfFile } from './pageFile.js';
import { PAGE_LIMITS } from './pageLimits.js';
import { yamlValue } from './yamlValue.js';

// A YAML text whose aliases, read out, make more than a page may hold.
export class YamlExpansionError extends Error {
  constructor(limit) {
    super(`The text's aliases repeat more than the ${limit} characters a page may hold`);
    this.name = 'YamlExpansionError';
    this.limit = limit;
  }
}

// Whether `root`, read out in full, is larger than `maxSize`: the length of
// every text and key, and one for every value. An alias is the very value of
// its anchor, so it counts again each time it is met. Stops as soon as the
// size is passed, so it takes no longer than the value itself would to read.
function expandedSizeAbove(root, maxSize) {
  let size = 0;
  const stack = [root];
  while (stack.length > 0) {
    const value = stack.pop();
    size += typeof value === 'string' ? value.length + 1 : 1;
    if (Array.isArray(value)) {
      for (const item of value) stack.push(item);
    } else if (value !== null && typeof value === 'object') {
      for (const [key, item] of Object.entries(value)) {
        size += key.length;
        stack.push(item);
      }
    }
    if (size > maxSize) return true;
  }
  return false;
}

// Any YAML text, read as it stands. Anchors and aliases cannot make it
// larger than `maxSize` (by default the largest page file): a few megabytes
// of text aliased a hundred times would otherwise become gigabytes of page
// once rendered, copied and shown. (The yaml package's own alias count,
// 100, stops aliases nested in aliases.) Throws YamlExpansionError then, and
// the parser's error on text that is not YAML.
export function parseYaml(text, { maxSize = PAGE_LIMITS.pageFileBytes } = {}) {
  const value = yamlValue(text);
  if (expandedSizeAbove(value, maxSize)) throw new YamlExpansionError(maxSize);
  return value;
}

// The definition in a YAML text of either root form; null or undefined when
// the text holds nothing. Throws as parseYaml does.
export function parseDefinitionText(text) {
  return unwrapDefinition(parseYaml(String(text ?? '')));
}

// A page file's text as its page (see pageOfFile); throws PageFileError.
export function readPageText(text) {
  let parsed;
  try {
    parsed = parseYaml(text);
  } catch (error) {
    if (error instanceof YamlExpansionError) throw new PageFileError('expands', error, { limit: error.limit });
    throw new PageFileError('not-yaml', error);
  }
  return pageOfFile(parsed);
}

// Repeated objects are written out each time, never as an anchor and its
// aliases: a page file is read with aliases counted against the page's
// limit, and its text is what it shows. (Files written with aliases before
// still read.)
const WRITING = { aliasDuplicateObjects: false };

// Top-level form, as page files are written.
export function definitionToYaml(def) {
  return stringify(def, WRITING);
}

// Wrapped form {page: ...}, as the code editor shows it.
export function definitionToWrappedYaml(def) {
  return stringify({ page: def }, WRITING);
}
