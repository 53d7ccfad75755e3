// The preview frame cannot load its page in the test document: this plays
// the preview page's end in each frame element the editor draws. It asks
// for the channel as the page's own script does, keeps every envelope the
// editor then posts to the frame's window and posts the preview's messages
// through the channel.
import { act } from 'react';
import { settle } from './render.jsx';
import { FrameAnnouncements, PREVIEW_PORT } from '../../shared/messages.js';

const connections = new WeakMap();
const envelopesByRoot = new WeakMap();

const previewFrame = (root) => root.querySelector('iframe#preview');
const originOf = (frame) => /^[a-z][a-z0-9+.-]*:\/\/[^/]+/i.exec(frame.getAttribute('src'))?.[0];

// Posts "frame_ready" from the frame's window to the editor's, as the
// preview page does as it starts.
export async function askForChannel(frame, source = frame.contentWindow) {
  await act(async () => {
    window.dispatchEvent(
      new MessageEvent('message', {
        data: { command: FrameAnnouncements.frameReady },
        origin: originOf(frame),
        source,
      }),
    );
  });
  await settle(10);
}

// The channel of the frame the editor draws now, asked for the first time it
// is needed: {port (the preview's end, or null when the editor gave none),
// envelopes (everything the editor sent this root's preview, in order)}.
export async function previewChannel(root) {
  const frame = previewFrame(root);
  if (!frame) return null;
  if (connections.has(frame)) return connections.get(frame);
  if (!envelopesByRoot.has(root)) envelopesByRoot.set(root, []);
  const envelopes = envelopesByRoot.get(root);
  const channel = { port: null, envelopes };
  connections.set(frame, channel);
  frame.contentWindow.postMessage = (message, _origin, transfer) => {
    if (channel.port) envelopes.push(structuredClone(message));
    else if (message?.command === PREVIEW_PORT) [channel.port] = transfer;
  };
  await askForChannel(frame);
  return channel;
}

// A message of the preview's own code to the editor, once it has arrived.
export async function fromPreview(root, data) {
  const { port } = await previewChannel(root);
  await act(async () => {
    port.postMessage(data);
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
  await settle();
}

// What the editor sent the preview of `root` (with that command, when one
// is named), oldest first.
export function sentToPreview(root, command = undefined) {
  const all = envelopesByRoot.get(root) ?? [];
  return command === undefined ? [...all] : all.filter((envelope) => envelope?.command === command);
}
