import { invoke } from './invoke.js';
import { SERVICE } from './names.js';

// File dialogs. options: {title, defaultPath, filters: [{name, extensions: ['folvaren']}]}
// ("*" as an extension matches every file). Resolve with the chosen path, or
// null when the user cancels.
export function open(options = {}) {
  return invoke(SERVICE.dialogOpen, options);
}

export function save(options = {}) {
  return invoke(SERVICE.dialogSave, options);
}

function messageArgs(text, options) {
  const opts = typeof options === 'string' ? { title: options } : options || {};
  return { message: String(text ?? ''), title: opts.title, kind: opts.kind };
}

// A message box with one button. options: {title, kind: 'info' | 'warning' | 'error'} or a title.
export function message(text, options) {
  return invoke(SERVICE.dialogMessage, messageArgs(text, options));
}

// A Yes / No question; resolves true for Yes.
export function ask(text, options) {
  return invoke(SERVICE.dialogAsk, messageArgs(text, options));
}

// An OK / Cancel question; resolves true for OK.
export function confirm(text, options) {
  return invoke(SERVICE.dialogConfirm, messageArgs(text, options));
}
