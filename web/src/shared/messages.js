// Message types shared by the editor, the document-model worker and the
// preview page, the request envelopes, and the string hash. All three load
// this one module, so a type name or a hash value is the same everywhere.

export const MessageTypes = Object.freeze({
  addBlock: 'add_block',
  cancelMapRequest: 'cancel_map_request',
  codeChange: 'code_change',
  debug: 'debug',
  editBlock: 'edit_block',
  editorUpdate: 'editor_update',
  error: 'error',
  fetchBlock: 'fetch_block',
  followResolution: 'follow_resolution',
  highlightInteraction: 'interaction_highlight',
  highlightMarker: 'marker_highlight',
  unhighlightMarker: 'marker_unhighlight',
  initHandlers: 'init_msg_handlers',
  interactionsUpdate: 'interactions_update',
  markerClicked: 'marker_clicked',
  modelReady: 'model_ready',
  moveDown: 'move_block_down',
  moveUp: 'move_block_up',
  openDefinition: 'open_definition',
  optionsUpdate: 'options_update',
  pickMapLocation: 'pick_map_location',
  pickMarkerLocation: 'pick_marker_location',
  previewUpdate: 'preview_update',
  publish: 'publish',
  readPage: 'read_page',
  removeBlock: 'remove_block',
  removeMarker: 'marker_remove',
  resetPreview: 'reset_state',
  restoreMarkers: 'marker_restore',
  selectElement: 'select_element',
  setInteractions: 'set_interactions',
  setMapLayers: 'map_layers',
  setPageAnchors: 'page_anchors',
  setResolution: 'resolution',
  templates: 'templates',
  themeContentsChanged: 'theme_file_changed',
  triggersMissing: 'triggers_missing',
  updateTheme: 'update_theme_css',
});

// What the preview page announces to the editor about itself: its own script
// has started and asks for the editor's channel ("frame_ready", posted to the
// parent window: the only message the editor takes from the frame's window),
// its document is parsed ("dom_ready") and it is going away, the frame moving
// to another document ("document_gone").
export const FrameAnnouncements = Object.freeze({
  frameReady: 'frame_ready',
  domReady: 'dom_ready',
  documentGone: 'document_gone',
});

// The editor's answer to "frame_ready": it carries the port of the channel
// that the editor and that one document of the preview talk through.
export const PREVIEW_PORT = 'preview_port';

// Messages of the preview that change the page or open a panel of the editor.
// They come only from the preview's own controls after a real click of the
// author: page script cannot send them.
export const PreviewActions = Object.freeze([
  MessageTypes.fetchBlock,
  MessageTypes.moveUp,
  MessageTypes.moveDown,
  MessageTypes.removeBlock,
  MessageTypes.highlightInteraction,
]);

// Reports of the preview that write into the editor's forms and map state: a
// map's zoom (into a map form's zoom or a zoom step, by the request id the
// editor gave), a clicked marker and the answers to picks. The preview's own
// code sends them, and only after the author's input on that map: page script
// cannot send them.
export const PreviewAuthorReports = Object.freeze([
  MessageTypes.setResolution,
  MessageTypes.markerClicked,
  MessageTypes.pickMapLocation,
  MessageTypes.pickMarkerLocation,
]);

export const PreviewCommands = Object.freeze({
  append: 'append',
  fetch: 'fetch',
  moveDown: 'move_down',
  moveUp: 'move_up',
  remove: 'remove',
  replace: 'replace',
});

const RESPONSE_TO_PREVIEW = Object.freeze({
  [MessageTypes.addBlock]: PreviewCommands.append,
  [MessageTypes.codeChange]: PreviewCommands.replace,
  [MessageTypes.editBlock]: PreviewCommands.replace,
  [MessageTypes.fetchBlock]: PreviewCommands.fetch,
  [MessageTypes.moveDown]: PreviewCommands.moveDown,
  [MessageTypes.moveUp]: PreviewCommands.moveUp,
  [MessageTypes.removeBlock]: PreviewCommands.remove,
});

// The preview command for a worker response passed on to the preview.
export function previewCommandFor(responseType) {
  return RESPONSE_TO_PREVIEW[responseType] ?? PreviewCommands.replace;
}

const envelope = (type) => (request) => ({ type, request });

// Requests to the document-model worker: {type, request}.
export const ModelRequests = Object.freeze({
  initModel: envelope(MessageTypes.initHandlers),
  addBlock: envelope(MessageTypes.addBlock),
  editBlock: envelope(MessageTypes.editBlock),
  removeBlock: envelope(MessageTypes.removeBlock),
  fetchBlock: envelope(MessageTypes.fetchBlock),
  moveDown: envelope(MessageTypes.moveDown),
  moveUp: envelope(MessageTypes.moveUp),
  openDefinition: envelope(MessageTypes.openDefinition),
  codeChange: envelope(MessageTypes.codeChange),
  optionsUpdate: envelope(MessageTypes.optionsUpdate),
  interactionsUpdate: envelope(MessageTypes.interactionsUpdate),
  previewUpdate: envelope(MessageTypes.previewUpdate),
  sendTemplates: envelope(MessageTypes.templates),
  publish: (publishFile, definition) => ({ type: MessageTypes.publish, request: { publishFile, definition } }),
  readPage: envelope(MessageTypes.readPage),
  updateTheme: (css, definition) => ({ type: MessageTypes.updateTheme, request: { css, definition } }),
});

// Requests to a map in the preview that the preview answers or reports on
// (picks, following the zoom) carry the `requestId` of the editor's request;
// `cancel_map_request` {id, requestId} tells the preview to stand it down.
const previewRequest =
  (type, waitForDocument = false) =>
  (send, data) =>
    waitForDocument ? send(data, type, true) : send(data, type);

// Requests to the preview page through the editor's preview sender
// send(data, command[, waitForDocument]).
export const PreviewRequests = Object.freeze({
  cancelMapRequest: previewRequest(MessageTypes.cancelMapRequest),
  followResolution: previewRequest(MessageTypes.followResolution),
  highlightInteraction: previewRequest(MessageTypes.highlightInteraction),
  highlightMarker: previewRequest(MessageTypes.highlightMarker),
  unhighlightMarker: previewRequest(MessageTypes.unhighlightMarker),
  removeMarker: previewRequest(MessageTypes.removeMarker),
  restoreMarkers: previewRequest(MessageTypes.restoreMarkers),
  resetPreview: (send) => send({}, MessageTypes.resetPreview),
  selectElement: previewRequest(MessageTypes.selectElement),
  setInteractions: previewRequest(MessageTypes.setInteractions, true),
  zoomChange: previewRequest(MessageTypes.setResolution),
});

// h = h * 31 + code unit, wrapped to a signed 32-bit integer; decimal text.
export function hashString(text) {
  let h = 0;
  for (let i = 0; i < text.length; i++) {
    h = ((h << 5) - h + text.charCodeAt(i)) | 0;
  }
  return String(h);
}

// Media file names: the first eight decimal digits of the absolute value,
// always eight: a smaller value is written with leading zeros.
export function hashForMediaName(text) {
  return String(Math.abs(Number(hashString(text))))
    .slice(0, 8)
    .padStart(8, '0');
}

// Heading ids: the first eight base-36 digits of the absolute value.
export function hashForHeadingId(text) {
  return Math.abs(Number(hashString(text)))
    .toString(36)
    .slice(0, 8);
}

// Trims surrounding white space and removes one trailing "/".
export function normaliseServerUrl(url) {
  const trimmed = String(url ?? '').trim();
  return trimmed.endsWith('/') ? trimmed.slice(0, -1) : trimmed;
}

// Messages the code editor component posts to the window; the preview
// listener ignores them.
export function isSchedulerMessage(data) {
  return data !== null && typeof data === 'object' && Object.hasOwn(data, 'vscodeScheduleAsyncWork');
}
