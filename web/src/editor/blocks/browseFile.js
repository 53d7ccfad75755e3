import * as dialog from '../../platform/dialog.js';

// The shell's file dialog for the block forms: the chosen path as text, or
// false when the dialog was cancelled.
export function createBrowseFile(dialogs = dialog) {
  return async function browseFile(title, filters, isOpen = true, defaultPath = '') {
    const options = { filters, multiple: false, title, defaultPath };
    const result = isOpen ? await dialogs.open(options) : await dialogs.save(options);
    if (typeof result === 'string' && result !== '') return result;
    if (result && typeof result === 'object' && typeof result.path === 'string') return result.path;
    return false;
  };
}

// The picture choice shared by the header, image and side-text forms.
export function chooseImage(browseFile, t) {
  return browseFile(t('common.select-image', 'Select Image'), [
    { name: t('dialog.filter.images', 'Images'), extensions: ['jpg', 'png', 'webp'] },
  ]);
}
