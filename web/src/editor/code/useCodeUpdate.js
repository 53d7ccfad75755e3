import { useEffect, useMemo } from 'react';
import { createCodeUpdater } from './codeUpdater.js';

// updateModel(text) for the code editor: debounced by `delay`, sent through
// the broker with media sources restored by its media manager. An edit still
// waiting when the pane closes is sent then rather than lost.
export function useCodeUpdate(broker, delay) {
  const update = useMemo(
    () =>
      createCodeUpdater({
        delay,
        restoreMedia: (definition) => broker.mediaManager.restoreMedia(definition),
        send: (message) => broker.sendToModel(message),
      }),
    [broker, delay],
  );
  useEffect(() => () => update.flush(), [update]);
  return update;
}
