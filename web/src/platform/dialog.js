import { invoke } from './invoke.js';

// File dialogs. options: {title, defaultPath, filters: [{name, extensions: ['folvaren']}]}
// ("*" as an extension matches every file). Resolve with the chosen path, or
// null when the user cancels.
export function open(options = {}) {
  return invoke('shell.dialog.open', options);
}

export function save(options = {}) {
  return invoke('shell.dialog.save', options);
}

function messageArgs(text, options) {
  const opts = typeof options === 'string' ? { title: options } : options || {};
  return { message: String(text ?? ''), title: opts.title, kind: opts.kind };
}

// A message box with one button. options: {title, kind: 'info' | 'warning' | 'error'} or a title.
export function message(text, options) {
  return invoke('shell.dialog.message', messageArgs(text, options));
}

// A Yes / No question; resolves true for Yes.
export function ask(text, options) {
  return invoke('shell.dialog.ask', messageArgs(text, options));
}

// An OK / Cancel question; resolves true for OK.
export function confirm(text, options) {
  return invoke('shell.dialog.confirm', messageArgs(text, options));
}
