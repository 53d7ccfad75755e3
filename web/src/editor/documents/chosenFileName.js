import { baseName } from '../paths/paths.js';
import { askConfirm } from './askConfirm.js';

// The path with ".extension" added when its file name has none ("story" ->
// "story.folvaren"; "story.v2" and ".folvaren" keep theirs).
export function withExtension(path, extension) {
  const name = baseName(path);
  return name.lastIndexOf('.') > 0 ? path : `${path}.${extension}`;
}

// The file a save dialog's answer names, with the extension added when the
// typed name had none. The dialog asked before replacing the file it named;
// when the extension made it name another file that exists, ask here.
// Resolves with the path, or null when the user keeps the existing file.
export async function completeChosenPath(path, extension, { backend, openConfirm, t }) {
  const completed = withExtension(path, extension);
  if (completed === path) return path;
  const times = await backend.getFilesModifiedTime([completed]);
  if (!times?.[completed]) return completed;
  const replace = await askConfirm(openConfirm, {
    title: t('dialog.replace.title', 'Replace file'),
    message: t('dialog.replace.message', '"{name}" already exists. Replace it?').replace('{name}', baseName(completed)),
  });
  return replace ? completed : null;
}
