import { ModelRequests } from '../../shared/messages.js';
import { PageFileError } from '../../model/pagedef/pageFile.js';
import { askModel } from '../messaging/askModel.js';

export { PageFileError };

// A page file's text as its page, read by the document model in its worker
// (readPageText of model/pagedef/yamlText.js): a large or hostile text is
// read away from the editor's thread, which stays free for the author.
// Resolves with the page, its media paths as the file stores them
// (holdOutsideMedia resolves the ones it may use); rejects with the
// PageFileError that says why the text is no page to open.
export async function readPageInModel(broker, text) {
  const answer = await askModel(broker, ModelRequests.readPage(text));
  if (!answer.page) throw PageFileError.fromRecord(answer.failure);
  return answer.page;
}
