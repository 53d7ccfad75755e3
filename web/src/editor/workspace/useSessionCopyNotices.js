import { useEffect, useRef } from 'react';

const failureText = (error) => String(error instanceof Error ? error.message : (error ?? '')).trim();

// What the editor tells of the copy of the author's work (sessionCopy.js):
// once at start, that a copy left by a run that ended without the author's
// leave brought its unsaved changes back (and what it could not); and each
// time a copy cannot be written after one could, that a restart would lose
// the changes since. notices: {notify, notifyError}; title: the page's title
// as the editor starts.
export function useSessionCopyNotices({ t, notices, sessionCopy, title }) {
  const { notify, notifyError } = notices;
  const startTitle = useRef(title);

  useEffect(() => {
    const { earlierRun, behind } = sessionCopy.start;
    if (!earlierRun) return;
    const brought = t(
      'session.restored.earlier',
      'The program ended without saving “{title}”; its unsaved changes were brought back.',
      { title: startTitle.current ?? '' },
    );
    const lost = behind
      ? t('session.restored.behind', 'Changes after its last copy could not be kept ({failure}).', {
          failure: behind,
        })
      : '';
    notify([brought, lost].filter(Boolean).join(' '), { severity: 'warning', duration: 10000 });
  }, [sessionCopy, t, notify]);

  useEffect(
    () =>
      sessionCopy.onWriteFailed((error) =>
        notifyError(
          t(
            'session.copy.failed',
            'Your changes could not be copied for a restart ({failure}); should the editor stop, they would be lost. Save the page to keep them.',
            { failure: failureText(error) || 'unknown failure' },
          ),
          { duration: 10000 },
        ),
      ),
    [sessionCopy, t, notifyError],
  );
}
