import { HeldBecause, HeldLevel } from './useHeldScripts.js';

const failureText = (failure) => String(failure ?? '').trim() || 'unknown failure';

// Why the editor was restarted, naming the page the shell blamed: the page
// its preview showed when it stopped, which is not always the page brought
// back (a page's script can stop the editor as the next page is opened).
function causeText(t, because, page) {
  const params = { page: page ? `“${page}”` : '' };
  switch (because) {
    case HeldBecause.slow:
      return page
        ? t('preview.held.slow.page', 'The page {page} kept the editor slow, so the editor was restarted.', params)
        : t('preview.held.slow', 'A page kept the editor slow, so the editor was restarted.');
    case HeldBecause.memory:
      return page
        ? t('preview.held.memory.page', 'The page {page} took too much memory, so the editor was restarted.', params)
        : t('preview.held.memory', 'A page took too much memory, so the editor was restarted.');
    case HeldBecause.lost:
      return page
        ? t(
            'preview.held.lost.page',
            "The editor's web process was lost while the preview showed the page {page}, so the editor was restarted.",
            params,
          )
        : t('preview.held.lost', "The editor's web process was lost, so the editor was restarted.");
    default:
      return page
        ? t(
            'preview.held.hung.page',
            'The page {page} kept the editor from answering, so the editor was restarted.',
            params,
          )
        : t('preview.held.hung', 'A page kept the editor from answering, so the editor was restarted.');
  }
}

// What the copy of the author's work brought back (sessionCopy.js `start`).
function copyText(t, copy) {
  if (copy?.behind) {
    const params = { failure: failureText(copy.behind) };
    return copy.restored
      ? t(
          'preview.held.copy.behind',
          'Your page came back as it was at its last copy; your changes after that could not be kept ({failure}).',
          params,
        )
      : t('preview.held.copy.lost', 'Your page and its changes could not be brought back ({failure}).', params);
  }
  return copy?.restored ? t('preview.held.copy.whole', 'Your page came back as it was at your last change.') : '';
}

// The notice over a held preview: why, what came back, and what is held.
// hold: useHeldScripts' value; copy: the session copy's `start`.
export function heldNoticeText(t, hold, copy) {
  if (hold.because === HeldBecause.reloading) {
    return t(
      'preview.held.reloading',
      'This page kept reloading itself, so its scripts and maps are held until you run them.',
    );
  }
  const held =
    hold.level === HeldLevel.page
      ? t(
          'preview.held.page',
          'It stopped the editor again with its scripts held, so its blocks are shown as plain placeholders until you show the page as written.',
        )
      : t('preview.held.scripts', "The page's scripts and maps are held until you run them.");
  return [causeText(t, hold.because, hold.page), copyText(t, copy), held].filter(Boolean).join(' ');
}

export function heldButtonText(t, hold) {
  return hold.level === HeldLevel.page
    ? t('preview.held.show', 'Show the page as written')
    : t('preview.held.run', "Run the page's scripts");
}
