import { log } from '../../shared/log.js';

const fileNameOf = (path) =>
  String(path ?? '')
    .split(/[\\/]/)
    .pop() ?? '';

// The page's name as the shell is told it: its title, and its file's name
// when it has one.
export function pageLabel(title, filePath) {
  const name = typeof title === 'string' && title.trim() !== '' ? title.trim() : 'Untitled';
  const file = fileNameOf(filePath);
  return file ? `${name} (${file})` : name;
}

// Tells the shell which page the preview's document shows, so that when a
// page stops the editor the shell blames the right one. A page's markup sent
// to the document that shows it now names it at once; markup that waits for
// a new document (a page opened over another) names it only once that
// document has its port: until then the old page's document may still run
// its scripts (as it is taken away, say), and it is that page the shell must
// blame should the editor stop meanwhile.
// tell(label): the shell's call; filePath(): the page's file now.
export function createShowingReport(tell, filePath) {
  let told = null;
  let waiting = null;
  const report = (label) => {
    if (label === told) return;
    told = label;
    Promise.resolve()
      .then(() => tell(label))
      .catch((error) => log.error('[Preview] Cannot tell the shell which page the preview shows:', error));
  };
  return {
    // A page's markup was delivered: to the current document when it has its
    // port (`connected`), otherwise it waits for the next one.
    sent(title, connected) {
      if (connected && waiting === null) report(pageLabel(title, filePath()));
      else waiting = { title };
    },
    connected() {
      if (waiting === null) return;
      const { title } = waiting;
      waiting = null;
      report(pageLabel(title, filePath()));
    },
  };
}
