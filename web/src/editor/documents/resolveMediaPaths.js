import { baseName, isAbsolutePath, mediaFolderOf } from '../paths/paths.js';

// The media folder's name beside a page file: "story.folvaren" keeps its
// media in "story_media".
export function mediaFolderName(pagePath) {
  return `${baseName(pagePath, true)}_media`;
}

// Page files name their media relative to the page ("story_media/logo.png",
// always with "/"); the editor works with absolute paths. The function this
// answers turns one stored value into the path the editor works with; other
// values (empty, already absolute, elsewhere) stay as they are.
export function mediaPathResolver(pagePath) {
  const name = mediaFolderName(pagePath);
  const folder = mediaFolderOf(pagePath, name);
  const separator = folder.endsWith('\\') ? '\\' : '/';
  const prefix = `${name}/`;
  return (value) => {
    if (isAbsolutePath(value) || !value.startsWith(prefix)) return value;
    return folder + value.slice(prefix.length).replaceAll('/', separator);
  };
}
