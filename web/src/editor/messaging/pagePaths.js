// The paths of a page being opened travel with its "open_definition" request
// and come back with the model's answer, so that the editor takes the page
// and its file's paths in one change. Set apart, a copy of the state written
// between the two (the session copy, written before the preview sees the
// page) would tie one page's content to another page's file.
const MEMBER = 'pagePaths';

export function withPagePaths(request, { currentFilePath, publishPath }) {
  return { ...request, [MEMBER]: { currentFilePath, publishPath } };
}

// The paths an answer to "open_definition" brings, or none.
export function pagePathsOf(message) {
  const paths = message?.[MEMBER];
  if (!paths || typeof paths !== 'object') return {};
  return { currentFilePath: paths.currentFilePath, publishPath: paths.publishPath };
}
