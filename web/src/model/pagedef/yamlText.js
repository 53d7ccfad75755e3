// YAML text of page definitions, read and written with the yaml package.
import { parse, stringify } from 'yaml';
import { unwrapDefinition } from './pageDef.js';

// Any YAML text, read as it stands.
export { parse as parseYaml } from 'yaml';

// The definition in a YAML text of either root form; null or undefined when
// the text holds nothing. Throws the parser's error on text that is not YAML.
export function parseDefinitionText(text) {
  return unwrapDefinition(parse(String(text ?? '')));
}

// Top-level form, as page files are written.
export function definitionToYaml(def) {
  return stringify(def);
}

// Wrapped form {page: ...}, as the code editor shows it.
export function definitionToWrappedYaml(def) {
  return stringify({ page: def });
}
