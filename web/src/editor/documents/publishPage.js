import { ModelRequests } from '../../shared/messages.js';
import { askModel } from '../messaging/askModel.js';
import { mediaFolderPath } from '../../model/publishing/publishPaths.js';
import { folderOf } from '../../model/pagedef/media.js';
import { folderLeavesParent, holdMediaLeavingFolders } from './outsideMedia.js';

const timeIn = (times, path) => (typeof times?.[path] === 'number' ? times[path] : 0);

// Keeps the media copies a publication needs: a missing source is dropped
// with a warning, a destination that is not older than its source is kept
// as it is.
export async function transfersToCopy(transfers, backend) {
  if (transfers.length === 0) return { transfers: [], warnings: [] };
  const [sourceTimes, destinationTimes] = await Promise.all([
    backend.getFilesModifiedTime(transfers.map((transfer) => transfer.from)),
    backend.getFilesModifiedTime(transfers.map((transfer) => transfer.to)),
  ]);
  const kept = [];
  const warnings = [];
  for (const transfer of transfers) {
    const source = timeIn(sourceTimes, transfer.from);
    const destination = timeIn(destinationTimes, transfer.to);
    if (source === 0) warnings.push(`Media file does not exist: '${transfer.from}'`);
    else if (destination === 0 || destination < source) kept.push(transfer);
  }
  return { transfers: kept, warnings };
}

// Publishes `definition` to `publishFile`: the model renders it, then the HTML
// is written and the media copied side by side. Media that lie in the page
// file's folder but lead out of it are held first, so the model publishes
// them no more than the media held when the page was opened. Resolves with
// the warnings; rejects with the first failure. Nothing is copied into a
// media folder that leads out of the published file's folder. `mediaMembers`:
// the block members that hold media (see pageMediaFields.js).
export async function publishToFile(publishFile, definition, { broker, backend, appState, mediaMembers }) {
  const guarded = await holdMediaLeavingFolders(
    definition,
    [appState?.currentFilePath],
    (paths) => backend.realPaths(paths),
    mediaMembers,
  );
  // The published page {html, transfers, warnings?, error?}.
  const answer = await askModel(broker, ModelRequests.publish(publishFile, guarded.definition));
  if (answer.error) throw new Error(String(answer.error));
  if (typeof answer.html !== 'string') throw new Error('The document model answered no page');
  const planned = await transfersToCopy(Array.isArray(answer.transfers) ? answer.transfers : [], backend);
  if (planned.transfers.length > 0) {
    const folder = mediaFolderPath(publishFile);
    if (await folderLeavesParent(folder, folderOf(publishFile), (paths) => backend.realPaths(paths))) {
      planned.warnings.push(`Media folder leads outside the published page's folder, media not copied: '${folder}'`);
      planned.transfers = [];
    }
  }
  const [, copies] = await Promise.all([
    backend.publish(answer.html, publishFile),
    planned.transfers.length > 0 ? backend.colocateMedia(planned.transfers) : Promise.resolve(null),
  ]);
  return [
    ...(Array.isArray(answer.warnings) ? answer.warnings : []),
    ...planned.warnings,
    ...(Array.isArray(copies?.warnings) ? copies.warnings : []),
  ];
}
