import { useCallback, useMemo, useRef, useState } from 'react';

// The editor's side of the preview frame as the broker sees it: a sender, a
// listener for the frame's messages and whether the frame is ready.
//
// The preview frame is not part of the editor yet. Until it is, this link
// stands in for it: it is ready at once (so the start-up step waits for the
// document model alone), and what the editor would show in the preview is
// counted rather than shown.
export function usePreviewLink() {
  const [sentCount, setSentCount] = useState(0);
  const lastCommand = useRef('');
  const sendDataToPreview = useCallback((_data, command = 'msg') => {
    lastCommand.current = command;
    setSentCount((n) => n + 1);
  }, []);
  const onPreviewMessage = useCallback(() => {}, []);
  return useMemo(
    () => ({
      attached: false,
      previewReady: true,
      sendDataToPreview,
      onPreviewMessage,
      sentCount,
      lastCommand: lastCommand.current,
    }),
    [sendDataToPreview, onPreviewMessage, sentCount],
  );
}
