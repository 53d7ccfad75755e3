// The preview's end of the message protocol: envelopes {command, data,
// selector} from the editor in, flat records to the editor out.
import { connectToEditor, sendToEditor } from './editorChannel.js';
import { updateHead } from './headUpdate.js';
import {
  appendBlock,
  blockIdFromSelector,
  moveBlock,
  removeBlock,
  replaceBlock,
  replaceBody,
} from './blockCommands.js';
import { ownBlock } from './ownBlocks.js';
import { installInteractions } from './interactions.js';
import { mapCommands } from './mapMessages.js';
import { MessageTypes, PreviewCommands } from '../../shared/messages.js';
import { TimingMarks, markMoment } from '../../editor/timing/timingMarks.js';
import { log } from '../../shared/log.js';

function handleUnselected(envelope) {
  const { command } = envelope;
  if (command === MessageTypes.setInteractions) {
    installInteractions(envelope.data);
    return true;
  }
  if (!Object.hasOwn(mapCommands, command)) return false;
  const message = { ...(envelope.data ?? {}), command };
  mapCommands[command](message, window.WebMapBroker, sendToEditor);
  return true;
}

// The element a block command's selector names: for a block selector, the
// block the preview put in with that id (an element of the page's that
// copies the id is never taken for it).
function elementOf(selector) {
  const blockId = blockIdFromSelector(String(selector));
  if (blockId) return ownBlock(blockId);
  try {
    return document.querySelector(selector);
  } catch {
    return null;
  }
}

const isWholePage = (envelope) => envelope?.command === PreviewCommands.replace && envelope.selector === 'body';

function handleBlockCommand(envelope) {
  const { command, selector } = envelope;
  const data = envelope.data ?? {};
  const wholePage = isWholePage(envelope);
  if (wholePage && data.head) {
    updateHead(data.head);
    if (data.head.locale) document.documentElement.lang = data.head.locale;
  }
  if (wholePage) {
    filling = replaceBody(data, bodyFilled);
    return;
  }
  const element = elementOf(selector);
  if (!element) {
    sendToEditor(`[preview] element not found: ${selector}`);
    return;
  }
  switch (command) {
    case PreviewCommands.append:
      appendBlock(data);
      break;
    case PreviewCommands.replace:
      replaceBlock(data, selector, element);
      break;
    case PreviewCommands.moveDown:
      moveBlock(data, 'down');
      break;
    case PreviewCommands.moveUp:
      moveBlock(data, 'up');
      break;
    case PreviewCommands.remove:
      removeBlock(element);
      break;
    default:
      log.error('[preview] Unhandled command: ', command, selector, data);
  }
}

// While a long page's body goes in a piece at a time (replaceBody), the
// envelopes after it wait, and are handled in order once it is all in: they
// may name its blocks. Another whole page drops the pieces not in yet.
let filling = null;
const waiting = [];

// The envelopes that waited, in order, until one of them starts another body.
function handleWaiting() {
  while (waiting.length > 0 && filling === null) handleNow(waiting.shift());
}

function bodyFilled() {
  filling = null;
  markMoment(TimingMarks.previewShown);
  handleWaiting();
}

function handleNow(envelope) {
  if (!envelope || typeof envelope !== 'object') return;
  if (!envelope.selector) {
    if (handleUnselected(envelope)) return;
    sendToEditor(`[Preview] message received, no selector specified: ${JSON.stringify(envelope)}`);
    return;
  }
  handleBlockCommand(envelope);
  if (filling === null) markMoment(TimingMarks.previewShown);
}

export function handleEnvelope(envelope) {
  window.globalFlags ??= {};
  if (filling !== null && isWholePage(envelope)) {
    filling();
    filling = null;
    handleWaiting();
  }
  if (filling !== null || waiting.length > 0) waiting.push(envelope);
  else handleNow(envelope);
}

// Envelopes that arrive before the document has been parsed wait for it.
const early = [];
let started = false;

export function startHandlingMessages() {
  started = true;
  for (const envelope of early.splice(0)) handleEnvelope(envelope);
}

export function listenToEditor() {
  connectToEditor((envelope) => {
    if (envelope?.selector) markMoment(TimingMarks.previewEnvelope);
    if (started) handleEnvelope(envelope);
    else early.push(envelope);
  });
}
