import debounce from 'lodash.debounce';
import { ModelRequests } from '../../shared/messages.js';
import { loadYamlText } from '../../model/pagedef/loadYamlText.js';
import { definitionFromCode } from './codeText.js';
import { log } from '../../shared/log.js';

export const CODE_UPDATE_FAILURE = 'Failed to restore media for code editor update:';

// Turns the code editor's text into a code_change request: only the text
// present `delay` ms after the last change is read; its media sources are
// filled from their paths before the request goes out. A text that cannot be
// read is logged and nothing is sent; the next change tries again.
// Returns the debounced update(text) with cancel() and flush().
export function createCodeUpdater({ delay, restoreMedia, send, logError = log.error }) {
  async function process(text) {
    try {
      const definition = await restoreMedia(await definitionFromCode(text));
      const { definitionToYaml } = await loadYamlText();
      send(ModelRequests.codeChange(definitionToYaml(definition)));
    } catch (error) {
      logError(CODE_UPDATE_FAILURE, error);
    }
  }
  return debounce(process, delay);
}
