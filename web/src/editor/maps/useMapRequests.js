import { useCallback, useEffect, useRef, useState } from 'react';
import { usePreviewSender } from '../preview/PreviewContext.jsx';
import { useLatest } from '../hooks/useLatest.js';
import { useMapState } from './MapStateProvider.jsx';

// One requester's location pick. arm(command, data) asks the preview (the
// pick_map_location or pick_marker_location payload, {id, ...});
// onPicked(point) receives the picked point ({x, y} numbers; null when the
// preview holds no such map). The request stands down when the requester
// calls standDown(), when another pick is armed anywhere in the editor,
// and when the requester goes; `armed` tells whether it still waits.
export function usePickRequest(onPicked) {
  const { requests } = useMapState();
  const send = usePreviewSender();
  const latest = useLatest({ onPicked, send });
  const armedId = useRef(null);
  const [armed, setArmed] = useState(false);

  const arm = useCallback(
    (command, data) => {
      const requestId = requests.armPick(latest.current.send, command, data, {
        picked: (point) => latest.current.onPicked?.(point),
        ended: () => {
          if (armedId.current !== requestId) return;
          armedId.current = null;
          setArmed(false);
        },
      });
      armedId.current = requestId;
      setArmed(true);
    },
    [requests, latest],
  );
  const standDown = useCallback(() => {
    if (armedId.current) requests.cancelPick(latest.current.send, armedId.current);
  }, [requests, latest]);

  useEffect(
    () => () => {
      if (armedId.current) requests.cancelPick(latest.current.send, armedId.current);
    },
    [requests, latest],
  );
  return { armed, arm, standDown };
}

// Follows the zoom the author sets on the preview's map `mapId` while the
// caller is drawn: onResolution(value) receives each reported resolution
// (rounded as getResolution gives it) made for this request. Nothing is
// followed without a map id.
export function useZoomFollow(mapId, onResolution) {
  const { requests } = useMapState();
  const send = usePreviewSender();
  const latest = useLatest({ onResolution, send });
  useEffect(() => {
    if (!mapId) return undefined;
    const sendNow = latest.current.send;
    const requestId = requests.follow(sendNow, mapId, (value) => latest.current.onResolution?.(value));
    return () => requests.unfollow(sendNow, mapId, requestId);
  }, [mapId, requests, latest]);
}
