import { forwardRef, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { PreviewMessageQueue } from './PreviewMessageQueue.js';
import { createPreviewSender } from './previewSender.js';
import { createPreviewMessageRouter } from './previewListener.js';
import { useLatest } from '../hooks/useLatest.js';

const PREVIEW_SANDBOX = 'allow-scripts allow-same-origin';

// Owns the message queue of the editor's preview frame.
// origin: the preview origin; src: address of the preview page;
// onMessage(data): every frame message other than the two announcements.
// Returns the frame component, previewReady (true from "frame_ready" on),
// sendDataToPreview, sendBlockToPreview and the queue (for onReload).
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

  const PreviewFrame = useMemo(
    () =>
      forwardRef(function PreviewFrame(props, ref) {
        return (
          <iframe
            id="preview"
            title="Preview"
            {...props}
            // The preview runs the author's HTML and map servers' scripts: they
            // may script the frame's own page, never move the editor's window
            // (no top navigation) or open others.
            sandbox={PREVIEW_SANDBOX}
            src={`${origin}${src}`}
            ref={(element) => {
              frameRef.current = element;
              if (typeof ref === 'function') ref(element);
              else if (ref) ref.current = element;
            }}
            onLoad={(event) => queue.onFrameLoad(event.currentTarget)}
          />
        );
      }),
    [queue, origin, src],
  );

  return { PreviewFrame, previewReady, queue, ...sender };
}
