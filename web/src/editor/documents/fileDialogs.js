import { baseName } from '../paths/paths.js';

// Options of the three file dialogs; extensions are written without a dot.
const pageFilter = (t) => ({ name: t('dialog.filter.folvaren', 'Folvaren Page'), extensions: ['folvaren'] });
const allFilesFilter = (t) => ({ name: t('dialog.filter.all-files', 'All Files'), extensions: ['*'] });

export function openDialogOptions(t) {
  return { title: t('dialog.title.open', 'Open'), filters: [pageFilter(t), allFilesFilter(t)] };
}

export function saveDialogOptions(t) {
  return { title: t('dialog.title.save', 'Save'), filters: [pageFilter(t)] };
}

// The published file is suggested beside the page file and named after it
// ("story.folvaren" -> "story.html"), or "index.html" for a page without a file.
export function publishDialogOptions(t, pagePath) {
  const name = baseName(pagePath ?? '');
  const stem = name.includes('.') ? name.slice(0, name.lastIndexOf('.')) : name;
  const suggested = stem ? `${pagePath.slice(0, pagePath.length - name.length)}${stem}.html` : 'index.html';
  return {
    title: t('dialog.title.publish-as', 'Publish page'),
    defaultPath: suggested,
    filters: [{ name: t('dialog.filter.web-page', 'Web Page'), extensions: ['html', 'htm'] }, allFilesFilter(t)],
  };
}
