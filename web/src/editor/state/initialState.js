import { blankDefinition, pageYaml } from './blankDefinition.js';
import { PRODUCTION_ENV } from '../config/configValue.js';

export { PRODUCTION_ENV };

// The state a fresh editor starts from, before any session copy is restored.
export function createInitialState(configDocument, locale) {
  const definition = blankDefinition(configDocument.definition.version, locale);
  return {
    code: pageYaml(definition),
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
