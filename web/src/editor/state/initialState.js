import { blankDefinition } from './blankDefinition.js';
import { PRODUCTION_ENV } from '../config/configValue.js';
import { loadYamlText } from '../../model/pagedef/loadYamlText.js';

// The state a fresh editor starts from, before any session copy is restored.
export function createInitialState(configDocument, locale) {
  const definition = blankDefinition(configDocument.definition.version, locale);
  return {
    // The code editor's text, written only while the code editor is on.
    code: '',
    currentFilePath: '',
    definition,
    defVersion: configDocument.definition.version,
    env: PRODUCTION_ENV,
    openOnStart: '',
    publishPath: '',
    unsavedChanges: false,
  };
}

// "en_GB" becomes "en-GB"; only the first underscore changes.
export function normaliseLocale(locale) {
  return String(locale).replace('_', '-');
}

// The state with the code editor's text of its page written in, for an editor
// whose code editor is on (the YAML writer loads first).
export async function withCodeText(state) {
  const { definitionToWrappedYaml } = await loadYamlText();
  return { ...state, code: definitionToWrappedYaml(state.definition) };
}
