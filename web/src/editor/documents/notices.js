import { baseName } from '../paths/paths.js';
import { megabytesText, sizeAboveText } from '../backend/fileTooLarge.js';
import { saveIssues } from './writePage.js';

const LINK_NOTICE_DURATION = 10000;

const osErrorSuffix = / \(os error \d+\)$/;

// Why an open failed, in the user's words: never a library's own message.
function openFailureReason(t, error, fileName) {
  switch (error?.reason) {
    case 'unreadable': {
      // The native side's text arrives as a string or, through invoke, as an Error's message.
      const native = error.detail instanceof Error ? error.detail.message : error.detail;
      const detail = typeof native === 'string' ? native.replace(osErrorSuffix, '') : '';
      const text = t('snackbar.open.unreadable', '{name} cannot be read').replace('{name}', fileName);
      return detail ? `${text} (${detail}).` : `${text}.`;
    }
    case 'not-yaml':
      return t('snackbar.open.not-yaml', '{name} is not a page file (its text is not YAML).').replace(
        '{name}',
        fileName,
      );
    case 'not-page':
      return t('snackbar.open.not-page', '{name} does not hold a page.').replace('{name}', fileName);
    case 'too-large':
      return t('snackbar.open.too-large', '{name} is too large to open ({size}; a page file may have at most {limit}).')
        .replace('{name}', fileName)
        .replace('{size}', sizeAboveText(error.facts.size, error.facts.limit))
        .replace('{limit}', megabytesText(error.facts.limit));
    case 'expands':
      return t(
        'snackbar.open.expands',
        '{name} repeats parts of its text (YAML aliases) until the page would pass the {limit} a page may hold.',
      )
        .replace('{name}', fileName)
        .replace('{limit}', megabytesText(error.facts.limit));
    case 'too-many-blocks':
      return t('snackbar.open.too-many-blocks', '{name} has {count} blocks; a page may have at most {limit}.')
        .replace('{name}', fileName)
        .replace('{count}', String(error.facts.count))
        .replace('{limit}', String(error.facts.limit));
    default:
      return t('snackbar.open.other', '{name} could not be opened.').replace('{name}', fileName);
  }
}

// The notices of the document flows: [message, options] pairs for the
// notice bar's setSnackbarMessage.
export const Notices = Object.freeze({
  newPage: (t) => [t('snackbar.page.new', 'New page'), { duration: 1500, severity: 'success' }],
  openFailed(t, error, pagePath) {
    const fileName = baseName(pagePath ?? '');
    const prefix = t('snackbar.open.failed', 'Failed to open file: ');
    return [`${prefix}${openFailureReason(t, error, fileName)}`, { severity: 'error', duration: 6000 }];
  },
  // Held media: not read, shown, copied or published, but their paths stay in the page.
  outsideMedia: (t, paths) => [
    `${t('snackbar.open.outside-media', "Media outside the page's folder (or missing) were not loaded: ")}${paths.join(', ')}. ` +
      t(
        'snackbar.open.outside-media.kept',
        'Their paths are kept when the page is saved, but they are not copied or published; choose them again to use them.',
      ),
    { severity: 'warning', duration: 10000 },
  ],
  saveFailed: (t) => [t('snackbar.save.failed', 'Failed to save page'), { severity: 'error' }],
  saved(t, result, pagePath) {
    const fileName = baseName(pagePath);
    const issues = saveIssues(result, t);
    if (issues.length === 0) return [t('snackbar.save.success', 'Saved page: ') + fileName, { severity: 'success' }];
    return [
      `${t('snackbar.save.with-issues', 'Saved page with issues: ')}${fileName} (${issues.join(', ')})`,
      { severity: 'warning' },
    ];
  },
  // Long enough to reach the link; resting the pointer on the notice keeps it.
  published(t, publishPath, warnings) {
    const link = {
      linkText: t('snackbar.page.publish.open', 'Open'),
      linkUrl: publishPath,
      duration: LINK_NOTICE_DURATION,
    };
    if (warnings.length === 0)
      return [t('snackbar.page.publish.success', 'Published page'), { ...link, severity: 'success' }];
    return [
      t('snackbar.page.publish.with-warnings', 'Published page (some media files missing)'),
      { ...link, severity: 'warning' },
    ];
  },
  publishFailed: (t) => [t('snackbar.page.publish.failed', 'Failed to publish page'), { severity: 'error' }],
});
