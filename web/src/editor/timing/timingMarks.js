// Named moments of the editor and the preview that benchmarks read as performance marks
// (bench/preview/appPreview.bench.mjs; the start-up one through the timing
// hook of bench/startup/startup.bench.mjs): only the latest of each name is
// kept, so a long session does not pile them up.
export const TimingMarks = Object.freeze({
  editRequest: 'folvaren:edit-request',
  openRequest: 'folvaren:open-request',
  modelAnswer: 'folvaren:model-answer',
  blockPost: 'folvaren:block-post',
  startupReady: 'folvaren:startup-ready',
  // In the preview's document: a block envelope has come in, and is shown.
  previewEnvelope: 'folvaren:preview-envelope',
  previewShown: 'folvaren:preview-shown',
});

export function markMoment(name) {
  if (typeof performance === 'undefined' || typeof performance.mark !== 'function') return;
  performance.clearMarks(name);
  performance.mark(name);
}
