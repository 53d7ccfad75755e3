import { useCallback, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { PreviewMessageQueue } from './PreviewMessageQueue.js';
import { createPreviewSender } from './previewSender.js';
import { connectPreview } from './previewListener.js';
import { useLatest } from '../hooks/useLatest.js';

// Owns the message queue of the editor's preview frame and the frame element
// itself: a new page that follows one the frame has been sent gets a new
// element, and with it a new document (see PreviewMessageQueue.js).
// origin: the preview origin; src: address of the preview page;
// onMessage(data): every frame message other than the announcements;
// onDocumentGone(): the frame's document went away by itself (it has been
// given a new one already); onConnect(): a document of the frame has its
// port (the first, or a new one).
// Returns `frame` (what PreviewFrame draws the frame with), previewReady
// (true from the first handshake on), sendDataToPreview, sendBlockToPreview,
// newPreviewDocument, reloadPreview and the queue (for onReload).
export function usePreviewFrame({ origin: configuredOrigin, src, onMessage, onDocumentGone, onConnect }) {
  const origin = String(configuredOrigin).replace(/\/+$/, '');
  const queue = useMemo(() => new PreviewMessageQueue(origin), [origin]);
  const [frameNumber, setFrameNumber] = useState(0);
  const sender = useMemo(
    () => createPreviewSender(queue, { onNewFrame: () => setFrameNumber((number) => number + 1) }),
    [queue],
  );
  const [previewReady, setPreviewReady] = useState(false);
  const frameRef = useRef(null);
  const onMessageRef = useLatest(onMessage);
  const onDocumentGoneRef = useLatest(onDocumentGone);
  const onConnectRef = useLatest(onConnect);

  // Made once per queue: it remembers which frame elements have had their
  // handshake.
  const handshake = useMemo(
    () =>
      connectPreview({
        queue,
        getFrame: () => frameRef.current,
        onConnect: () => {
          setPreviewReady(true);
          onConnectRef.current?.();
        },
        onDocumentGone: () => {
          sender.newPreviewDocument({ gone: true });
          onDocumentGoneRef.current?.();
        },
        onMessage: (data) => onMessageRef.current?.(data),
      }),
    [queue, sender, onMessageRef, onDocumentGoneRef, onConnectRef],
  );

  // The frame says "frame_ready" once, as soon as its script runs: the
  // listener is in place as the frame is drawn, not after the next paint,
  // or a frame that loads quickly (after a reload of the editor) is never
  // heard and the preview never counts as ready.
  useLayoutEffect(() => {
    window.addEventListener('message', handshake);
    return () => window.removeEventListener('message', handshake);
  }, [handshake]);

  const frame = useMemo(
    () => ({ address: `${origin}${src}`, ref: frameRef, number: frameNumber }),
    [origin, src, frameNumber],
  );

  // A new document for the page shown now, which is sent to it again.
  const reloadPreview = useCallback(() => sender.newPreviewDocument({ gone: true }), [sender]);

  return { frame, previewReady, queue, reloadPreview, ...sender };
}
