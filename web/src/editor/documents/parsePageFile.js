import { ModelRequests } from '../../shared/messages.js';
import { PageFileError } from '../../model/pagedef/pageFile.js';
import { loadYamlText } from '../../model/pagedef/loadYamlText.js';
import { askModel } from '../messaging/askModel.js';

export { PageFileError };

// Page texts up to this many characters are read in the editor's own thread:
// a page of a thousand blocks reads in a tenth of a second, sooner than the
// trip to the worker and back. Longer ones could hold the editor for seconds.
const READ_HERE_CHARACTERS = 512 * 1024;

// A page file's text as its page (readPageText of model/pagedef/yamlText.js),
// a long text read by the document model in its worker, away from the
// editor's thread, which stays free for the author. Resolves with the page,
// its media paths as the file stores them (holdOutsideMedia resolves the
// ones it may use); rejects with the PageFileError that says why the text is
// no page to open.
export async function readPageText(broker, text) {
  if (text.length <= READ_HERE_CHARACTERS) return (await loadYamlText()).readPageText(text);
  const answer = await askModel(broker, ModelRequests.readPage(text));
  if (!answer.page) throw PageFileError.fromRecord(answer.failure);
  return answer.page;
}
