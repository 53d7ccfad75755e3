// Media paths of a page definition: the names media files take in a "_media"
// folder, and the addresses written into markup.
import { hashForMediaName } from '../../shared/messages.js';

const lastSeparator = (path) => Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'));

// The text after the last slash or backslash.
export function fileNameOf(path) {
  return String(path ?? '').slice(lastSeparator(String(path ?? '')) + 1);
}

// The text before the last slash or backslash (empty when there is none).
export function folderOf(path) {
  const text = String(path ?? '');
  const at = lastSeparator(text);
  return at < 0 ? '' : text.slice(0, at);
}

// Absolute while editing: a drive letter, a colon and a backslash, two
// backslashes, or (on POSIX systems) a leading slash.
export function isAbsoluteMediaPath(path) {
  return typeof path === 'string' && (/^[A-Za-z]:\\/.test(path) || path.startsWith('\\\\') || path.startsWith('/'));
}

// Folders compare with either separator and without trailing separators.
function sameFolder(a, b) {
  const norm = (p) => String(p).replace(/\\/g, '/').replace(/\/+$/, '');
  return norm(a) === norm(b);
}

// A stem that ends with a code: eight digits, or the shorter codes (the
// whole value, one to seven digits) that media names were given before codes
// were always eight digits long, which page folders still hold.
const ALREADY_NAMED = /_\d{1,8}$/;

// The name of a source file in a media folder: stem + "_" + code + "." + ext,
// where code is the media-name hash of the whole source path. A coded file
// that already lies in `mediaFolder` keeps its name: it is already where it
// belongs, and a stem that merely looks coded elsewhere must not collide with
// another source of the same name.
/**
 * @param {string} sourcePath
 * @param {{mediaFolder?: string}} [options]
 */
export function mediaName(sourcePath, { mediaFolder } = {}) {
  const name = fileNameOf(sourcePath);
  const dot = name.lastIndexOf('.');
  const stem = dot < 0 ? name : name.slice(0, dot);
  if (mediaFolder && ALREADY_NAMED.test(stem) && sameFolder(folderOf(sourcePath), mediaFolder)) return name;
  const code = hashForMediaName(sourcePath);
  return dot < 0 ? `${stem}_${code}` : `${stem}_${code}.${name.slice(dot + 1)}`;
}

// Percent-encodes every segment of a relative media path for use in markup:
// in `src`, `href` and CSS url('...'), so "#", "%", "'" and blanks in file
// names cannot change the address.
export function mediaAddress(path) {
  return String(path ?? '')
    .split('/')
    .map((segment) =>
      encodeURIComponent(segment).replace(/[!'()*]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`),
    )
    .join('/');
}
