import { baseName } from '../paths/paths.js';
import { saveIssues } from './writePage.js';

// The notices of the document flows: [message, options] pairs for the
// notice bar's setSnackbarMessage.
export const Notices = Object.freeze({
  newPage: (t) => [t('snackbar.page.new', 'New page'), { duration: 1500, severity: 'success' }],
  outsideMedia: (t, paths) => [
    `${t('snackbar.open.outside-media', "Media outside the page's folder were not loaded: ")}${paths.join(', ')}. ` +
      t('snackbar.open.outside-media.again', 'Choose them again to use them.'),
    { severity: 'warning', duration: 10000 },
  ],
  openFailed: () => ['Failed to open file: legacy format detected.', { severity: 'error' }],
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
  published(t, publishPath, warnings) {
    const link = { linkText: t('snackbar.page.publish.open', 'Open'), linkUrl: publishPath };
    if (warnings.length === 0) return [t('snackbar.page.publish.success', 'Published page'), { ...link, severity: 'success' }];
    return [
      t('snackbar.page.publish.with-warnings', 'Published page (some media files missing)'),
      { ...link, severity: 'warning' },
    ];
  },
  publishFailed: (t) => [t('snackbar.page.publish.failed', 'Failed to publish page'), { severity: 'error' }],
});
