import { unwrapDefinition } from '../../model/pagedef/index.js';
import { loadYamlText } from '../../model/pagedef/loadYamlText.js';

// The page definition held by the code editor's text: the `page` member of
// the YAML mapping when it has one, else the whole mapping. Throws while the
// text is not valid YAML or holds no mapping, so half-typed text is not sent.
export async function definitionFromCode(text) {
  const { parseDefinitionText } = await loadYamlText();
  const definition = unwrapDefinition(parseDefinitionText(text));
  if (definition === null || typeof definition !== 'object' || Array.isArray(definition)) {
    throw new Error('The page definition is not a mapping');
  }
  return definition;
}
