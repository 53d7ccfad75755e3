import { useCallback, useMemo } from 'react';
import { useConfig } from '../config/ConfigProvider.jsx';

// The zoom series of a map: the resolutions its zoom slider offers, largest
// first, taken from the configuration document's `crs` list
// ([{code, resolutions}]) by the map's coordinate reference system.

export const DEFAULT_CRS_CODE = 27700;
export const SERIES_PRECISION = 4;

// `value` rounded to `precision` decimal places (decimal text read back).
export function roundValue(value, precision = SERIES_PRECISION) {
  return Number(Number(value).toFixed(precision));
}

export function roundSeries(values, precision = SERIES_PRECISION) {
  return (Array.isArray(values) ? values : []).map((value) => roundValue(value, precision));
}

function resolutionsOf(crsList, code) {
  const entry = (Array.isArray(crsList) ? crsList : []).find((candidate) => candidate?.code === code);
  return Array.isArray(entry?.resolutions) ? entry.resolutions : null;
}

// The series of the map named `mapName` in `mapList` ([{name, crs}]): its
// `crs` entry when configured (the same number: the text "3857" is not
// 3857), otherwise the entry of `defaultCode`; an empty list when neither is
// configured.
export function zoomSeriesFor(crsList, mapList, mapName, precision = SERIES_PRECISION, defaultCode = DEFAULT_CRS_CODE) {
  const map = (Array.isArray(mapList) ? mapList : []).find((candidate) => candidate?.name === mapName);
  const hasCrs = map && map.crs !== undefined && map.crs !== null && map.crs !== '';
  const resolutions = (hasCrs && resolutionsOf(crsList, map.crs)) || resolutionsOf(crsList, defaultCode) || [];
  return roundSeries(resolutions, precision);
}

// [series, round]: the zoom series of the named map under the editor's
// configuration, and a function rounding every value of a list the same way.
export function useZoomSeries(mapList, mapName, precision = SERIES_PRECISION, defaultCode = DEFAULT_CRS_CODE) {
  const { config } = useConfig();
  const crsList = config?.crs;
  const series = useMemo(
    () => zoomSeriesFor(crsList, mapList, mapName, precision, defaultCode),
    [crsList, mapList, mapName, precision, defaultCode],
  );
  const round = useCallback((values) => roundSeries(values, precision), [precision]);
  return /** @type {const} */ ([series, round]);
}
