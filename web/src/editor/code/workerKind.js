// Which of the source editor's bundled background workers serves a label:
// the JSON language worker for "json", the generic editor worker otherwise.
export function workerKind(label) {
  return label === 'json' ? 'json' : 'editor';
}
