// Tests' stand-in for what the preview's own code puts into its map answers
// and reports: the id of the editor's request they are for, found in what
// the editor has sent the preview (a list of {command, data}, oldest first).

// The request id of the editor's follower of map `id`'s zoom, or undefined.
function followerOf(sent, id) {
  let current;
  for (const { command, data } of sent) {
    if (data?.id !== id) continue;
    if (command === 'follow_resolution') current = data.requestId;
    if (command === 'cancel_map_request' && data.requestId === current) current = undefined;
  }
  return current;
}

// The pick the editor waits for on map `id` with this command, or undefined.
function armedPick(sent, command, id) {
  let current;
  for (const { command: sentCommand, data } of sent) {
    if (data?.id !== id) continue;
    if (sentCommand === command) current = data.requestId;
    if (sentCommand === 'cancel_map_request' && data.requestId === current) current = undefined;
  }
  return current;
}

// `message` as the preview sends it: a pick's answer for the pick armed on
// its map, a resolution report for the follower of its map's zoom.
export function asPreviewSends(sent, message) {
  const requestId =
    message.command === 'resolution' ? followerOf(sent, message.id) : armedPick(sent, message.command, message.id);
  return requestId === undefined ? message : { ...message, requestId };
}
