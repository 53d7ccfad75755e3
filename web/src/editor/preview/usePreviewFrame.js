import { useLayoutEffect, useMemo, useRef, useState } from 'react';
import { PreviewMessageQueue } from './PreviewMessageQueue.js';
import { createPreviewSender } from './previewSender.js';
import { createPreviewMessageRouter } from './previewListener.js';
import { useLatest } from '../hooks/useLatest.js';

// Owns the message queue of the editor's preview frame.
// origin: the preview origin; src: address of the preview page;
// onMessage(data): every frame message other than the two announcements.
// Returns `frame` (what PreviewFrame draws the frame with), previewReady
// (true from "frame_ready" on), sendDataToPreview, sendBlockToPreview and
// the queue (for onReload).
export function usePreviewFrame({ origin: configuredOrigin, src, onMessage }) {
  const origin = String(configuredOrigin).replace(/\/+$/, '');
  const queue = useMemo(() => new PreviewMessageQueue(origin), [origin]);
  const sender = useMemo(() => createPreviewSender(queue), [queue]);
  const [previewReady, setPreviewReady] = useState(false);
  const frameRef = useRef(null);
  const onMessageRef = useLatest(onMessage);

  // The frame says "frame_ready" once, as soon as its script runs: the
  // listener is in place as the frame is drawn, not after the next paint,
  // or a frame that loads quickly (after a reload of the editor) is never
  // heard and the preview never counts as ready.
  useLayoutEffect(() => {
    const route = createPreviewMessageRouter({
      queue,
      getFrameWindow: () => frameRef.current?.contentWindow ?? null,
      onFrameReady: () => setPreviewReady(true),
      onMessage: (data) => onMessageRef.current?.(data),
    });
    window.addEventListener('message', route);
    return () => window.removeEventListener('message', route);
  }, [queue, onMessageRef]);

  const frame = useMemo(() => ({ address: `${origin}${src}`, ref: frameRef, queue }), [origin, src, queue]);

  return { frame, previewReady, queue, ...sender };
}
