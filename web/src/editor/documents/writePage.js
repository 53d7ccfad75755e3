import { loadYamlText } from '../../model/pagedef/loadYamlText.js';
import { storedMediaText } from '../../model/pagedef/index.js';
import { rewriteMediaFields } from './pageMediaFields.js';
import { holdMediaLeavingFolders, mediaFolderLeavesPage } from './outsideMedia.js';
import { prepareMediaForSave, storedPathText } from './prepareMediaForSave.js';

const failureText = (reason) => (reason instanceof Error ? reason.message : String(reason));

// Writes the page file and copies its media into the page's media folder,
// side by side: a failed copy never undoes a written page. Media that lie in
// the folder of the page or of `openedFrom` (the file the page was opened
// from) but lead out of it are not copied; the page keeps their paths.
// `mediaMembers`: the block members that hold media (see pageMediaFields.js).
// Resolves with the save result {saved, copied, mediaWarnings, errors,
// heldMedia}; rejects only when the page cannot be prepared (text that is not
// a page, media times unreadable). When the media folder leads out of the
// page's folder nothing is copied into it and the page keeps its media's
// own paths (`mediaFolderOutside`).
export async function writePageAndMedia(text, pagePath, backend, mediaMembers, openedFrom = '') {
  const { definitionToYaml, parseDefinitionText } = await loadYamlText();
  const parsed = parseDefinitionText(text);
  const guarded = await holdMediaLeavingFolders(
    parsed ?? {},
    [openedFrom, pagePath],
    (paths) => backend.realPaths(paths),
    mediaMembers,
    storedPathText(pagePath),
  );
  const prepared = await prepareMediaForSave(guarded.definition, pagePath, backend, mediaMembers);
  const mediaFolderOutside =
    prepared.transfers.length > 0 && (await mediaFolderLeavesPage(pagePath, (paths) => backend.realPaths(paths)));
  const { definition, transfers } = mediaFolderOutside
    ? { definition: rewriteMediaFields(guarded.definition, mediaMembers, storedMediaText), transfers: [] }
    : prepared;
  const [written, copies] = await Promise.allSettled([
    backend.saveDefinition(definitionToYaml(definition), pagePath),
    transfers.length > 0 ? backend.colocateMedia(transfers) : Promise.resolve(null),
  ]);
  const errors = [written, copies].filter((o) => o.status === 'rejected').map((o) => failureText(o.reason));
  const warnings = copies.status === 'fulfilled' ? copies.value?.warnings : undefined;
  return {
    saved: written.status === 'fulfilled',
    copied: copies.status === 'fulfilled',
    mediaWarnings: Array.isArray(warnings) ? warnings : [],
    errors,
    heldMedia: guarded.held,
    mediaFolderOutside,
  };
}

// The issues a completed save is reported with, in order.
export function saveIssues(result, t) {
  const issues = [];
  if (!result.copied) issues.push(t('snackbar.save.issue.copying', 'copying media files'));
  if (result.mediaWarnings.length > 0)
    issues.push(t('snackbar.save.issue.missing-media', 'some media files not found'));
  if ((result.heldMedia?.length ?? 0) > 0)
    issues.push(t('snackbar.save.issue.outside-media', "media outside the page's folder not copied"));
  if (result.mediaFolderOutside)
    issues.push(
      t(
        'snackbar.save.issue.media-folder-outside',
        "the media folder leads outside the page's folder: media not copied, their own paths kept",
      ),
    );
  if (result.editsLeftOpen)
    issues.push(t('snackbar.save.issue.edits-left-open', 'edits still open in the sidebar are not in it'));
  return issues;
}
