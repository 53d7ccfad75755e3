// Checks the page path given as the first command-line argument before the
// editor opens it: an absolute path (POSIX, a Windows drive root or a UNC
// share) free of the characters <>"|?* and of control characters.

// eslint-disable-next-line no-control-regex -- control characters are what it looks for
const FORBIDDEN = /[<>"|?*\u0000-\u001f]/;
const POSIX_ABSOLUTE = /^\/./s;
const DRIVE_ROOT = /^[A-Za-z]:\/./s;
const UNC_SHARE = /^\/\/[^/]+\/./s;

export function isValidStartPath(path) {
  if (typeof path !== 'string' || path === '') return false;
  if (FORBIDDEN.test(path)) return false;
  // A backslash is an ordinary file-name character here, so only the
  // Windows forms read it as a separator.
  if (POSIX_ABSOLUTE.test(path)) return true;
  const forward = path.replace(/\\/g, '/');
  return DRIVE_ROOT.test(forward) || UNC_SHARE.test(forward);
}
