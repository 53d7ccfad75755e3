import { useCallback, useEffect, useRef, useState } from 'react';
import { useAppState } from '../state/AppStateProvider.jsx';
import { DEFAULT_CRS_CODE } from './zoomSeries.js';
import { fetchServerMaps } from './serverMaps.js';
import { useLatest } from '../hooks/useLatest.js';
import { log } from '../../shared/log.js';
import { MapListTooLarge, usableCachedList, wasCut } from './mapListLimits.js';

const NO_MAPS = Object.freeze([]);

// What the author is told of a list beyond the limits: 'too-large' (the
// answer was not read on), 'cut' (only its first entries are offered), or
// null.
const noticeOf = (maps) => (wasCut(maps) ? 'cut' : null);

// [maps, loading, refresh, notice]: the map list of `server` ({name, centre,
// crs}, sorted by name), taken from the page's map cache when it holds a
// usable non-empty list and this form has not refreshed, otherwise fetched
// and cached; `notice` as above. onError(message, server) hears of a list
// that could not be fetched or read, but not of one too large to read,
// which only the notice tells. Only the answer to the latest request for the
// server now given is shown; an earlier one may still fill the cache under
// its own address.
/**
 * @param {string} server
 * @param {(message: string, server: string) => void} onError
 * @param {number} [defaultCode]
 * @param {{fetchImpl?: typeof fetch, timeoutMs?: number}} [options]
 */
export function useGetServerMaps(server, onError, defaultCode = DEFAULT_CRS_CODE, { fetchImpl, timeoutMs } = {}) {
  const { getMapsCache, setMapsCache } = useAppState();
  const [shown, setShown] = useState({ server: '', maps: NO_MAPS, notice: null });
  const [loading, setLoading] = useState(false);
  const [refreshCount, setRefreshCount] = useState(0);
  const refreshed = useRef(false);
  const latest = useRef(0);
  const onErrorRef = useLatest(onError);

  useEffect(() => {
    const ticket = ++latest.current;
    if (!server) {
      setShown({ server: '', maps: NO_MAPS, notice: null });
      setLoading(false);
      return;
    }
    const cached = usableCachedList(server, getMapsCache(server));
    if (!refreshed.current && cached.length > 0) {
      setShown({ server, maps: cached, notice: noticeOf(cached) });
      setLoading(false);
      return;
    }
    setLoading(true);
    const current = () => ticket === latest.current;
    fetchServerMaps(server, { defaultCode, fetchImpl, timeoutMs })
      .then(
        (maps) => {
          setMapsCache(server, maps);
          if (current()) setShown({ server, maps, notice: noticeOf(maps) });
        },
        (error) => {
          log.error('Error fetching maps:', error);
          if (!current()) return;
          const tooLarge = error instanceof MapListTooLarge;
          setShown({ server, maps: NO_MAPS, notice: tooLarge ? 'too-large' : null });
          if (tooLarge) return;
          if (onErrorRef.current) onErrorRef.current(error?.message ?? String(error), server);
          else log.warn('No error handler set for useGetServerMaps hook.', error);
        },
      )
      .finally(() => {
        if (current()) setLoading(false);
      });
    // The cache accessors are stable; a refresh counts as a change.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [server, refreshCount, defaultCode, timeoutMs]);

  const refresh = useCallback(() => {
    if (!server) return;
    refreshed.current = true;
    setRefreshCount((count) => count + 1);
  }, [server]);

  // Until the effect has run for a newly given server, its list is not known.
  const known = shown.server === (server || '');
  return [known ? shown.maps : NO_MAPS, loading || !known, refresh, known ? shown.notice : null];
}
