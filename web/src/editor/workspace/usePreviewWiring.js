import { useEffect } from 'react';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { usePreviewFrame } from '../preview/usePreviewFrame.js';
import { resendPageOnReload } from '../preview/resendOnReload.js';
import { useLatest } from '../hooks/useLatest.js';
import { usePreviewHandlers } from './usePreviewHandlers.js';

const pick = (byEnv, env) => (byEnv && typeof byEnv === 'object' ? byEnv[env] : byEnv);

// The preview frame wired to the editor: its messages go to the one handler
// table (with the block forms' share, formHandlers), the broker sends to it,
// and a frame whose document went away gets the whole page again (and
// onDocumentGone() hears of it). Returns the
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
}) {
  const broker = useBroker();
  const { view, env } = useConfig();
  const onPreviewMessage = usePreviewHandlers({ t, definition, openSidebar, formHandlers });
  const preview = usePreviewFrame({
    origin: pick(view.preview.origin, env),
    src: pick(view.preview.src, env),
    onMessage: onPreviewMessage,
    onDocumentGone,
  });
  useEffect(() => {
    broker.setPreviewSender(preview.sendDataToPreview, preview.sendBlockToPreview, preview.newPreviewDocument);
    broker.setPreviewListener(onPreviewMessage);
  }, [broker, preview.sendDataToPreview, preview.sendBlockToPreview, preview.newPreviewDocument, onPreviewMessage]);
  const pageNow = useLatest({ definition, unsavedChanges });
  useEffect(
    () => resendPageOnReload(preview.queue, { sendToModel, getPage: () => pageNow.current }),
    [preview.queue, sendToModel, pageNow],
  );
  return preview;
}
