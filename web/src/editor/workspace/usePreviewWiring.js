import { useCallback, useEffect, useMemo } from 'react';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { usePreviewFrame } from '../preview/usePreviewFrame.js';
import { heldPageMarkup } from '../preview/heldPage.js';
import { resendPageOnReload } from '../preview/resendOnReload.js';
import { useLatest } from '../hooks/useLatest.js';
import { usePreviewHandlers } from './usePreviewHandlers.js';
import { createShowingReport } from './showingReport.js';

const pick = (byEnv, env) => (byEnv && typeof byEnv === 'object' ? byEnv[env] : byEnv);

// The preview frame wired to the editor: its messages go to the one handler
// table (with the block forms' share, formHandlers), the broker sends to it,
// and a frame whose document went away gets the whole page again (and
// onDocumentGone() hears of it). While isPageHeld() says so, block markup
// reaches the preview as placeholders (heldPage.js). The shell is told which
// page the preview's document shows (showingReport.js). Returns the
// frame's usePreviewFrame value: {frame (for PreviewFrame), previewReady,
// queue, sendDataToPreview, sendBlockToPreview, newPreviewDocument}.
export function usePreviewWiring({
  t,
  definition,
  unsavedChanges,
  sendToModel,
  openSidebar,
  formHandlers,
  onDocumentGone,
  isPageHeld = () => false,
  backend = null,
  filePath = '',
}) {
  const broker = useBroker();
  const { view, env } = useConfig();
  const onPreviewMessage = usePreviewHandlers({ t, definition, openSidebar, formHandlers });
  const filePathNow = useLatest(filePath);
  const showing = useMemo(
    () =>
      backend
        ? createShowingReport(
            (page) => backend.previewShowing(page),
            () => filePathNow.current,
          )
        : null,
    [backend, filePathNow],
  );
  const preview = usePreviewFrame({
    origin: pick(view.preview.origin, env),
    src: pick(view.preview.src, env),
    onMessage: onPreviewMessage,
    onDocumentGone,
    onConnect: () => showing?.connected(),
  });
  const isPageHeldNow = useLatest(isPageHeld);
  const { sendBlockToPreview } = preview;
  const { queue } = preview;
  const sendBlock = useCallback(
    (html, target, command, definition, mediaManager) => {
      const sent = sendBlockToPreview(
        isPageHeldNow.current() ? heldPageMarkup(html, definition) : html,
        target,
        command,
        definition,
        mediaManager,
      );
      if (showing) {
        // Delivered in line after any new document asked for before it.
        Promise.resolve(sent).then(() => showing.sent(definition?.title, queue.port !== null));
      }
      return sent;
    },
    [sendBlockToPreview, isPageHeldNow, showing, queue],
  );
  useEffect(() => {
    broker.setPreviewSender(preview.sendDataToPreview, sendBlock, preview.newPreviewDocument);
    broker.setPreviewListener(onPreviewMessage);
  }, [broker, preview.sendDataToPreview, sendBlock, preview.newPreviewDocument, onPreviewMessage]);
  const pageNow = useLatest({ definition, unsavedChanges });
  useEffect(
    () => resendPageOnReload(preview.queue, { sendToModel, getPage: () => pageNow.current }),
    [preview.queue, sendToModel, pageNow],
  );
  return preview;
}
