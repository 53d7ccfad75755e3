import { MessageTypes, ModelRequests } from '../../shared/messages.js';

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

// Asks the document model for the published page of `definition` and
// resolves with its answer {html, transfers, warnings?, error?}. The first
// "publish" answer is taken; its listener is removed once it has come.
export function requestPublishedPage(broker, publishFile, definition) {
  return new Promise((resolve) => {
    const id = broker.registerModelListener((message) => {
      if (message?.type !== MessageTypes.publish) return;
      broker.removeModelListener(id);
      resolve(message.response ?? {});
    });
    broker.sendToModel(ModelRequests.publish(publishFile, definition));
  });
}

// Publishes `definition` to `publishFile`: the model renders it, then the HTML
// is written and the media copied side by side. Resolves with the warnings;
// rejects with the first failure.
export async function publishToFile(publishFile, definition, { broker, backend }) {
  const answer = await requestPublishedPage(broker, publishFile, definition);
  if (answer.error) throw new Error(String(answer.error));
  if (typeof answer.html !== 'string') throw new Error('The document model answered no page');
  const planned = await transfersToCopy(Array.isArray(answer.transfers) ? answer.transfers : [], backend);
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
