// The file dialog for the page icon: the chosen path, or null when cancelled
// or failed (a failure is logged).
import { log } from '../../shared/log.js';
export async function chooseFavicon(browseFile, t) {
  try {
    const path = await browseFile(t('dialog.title.select-favicon', 'Select Page Icon'), [
      { name: t('dialog.filter.icons', 'Icon Files'), extensions: ['ico', 'gif', 'png', 'svg'] },
      { name: t('dialog.filter.all-files', 'All Files'), extensions: ['*'] },
    ]);
    return typeof path === 'string' && path !== '' ? path : null;
  } catch (error) {
    log.error('Failed to select favicon:', error);
    return null;
  }
}
