// Whether the author's click fell on a map where the map is drawn, as the
// preview put it in. A page's rules (and its scripts) can move, stretch or
// hide a map's canvas or viewport, or the map's element, so that the point
// the author clicks shows something else than the map there: what is on top
// at the click's point must be drawn inside the map's viewport, at its own
// size, every element from it to the viewport likewise, the viewport inside
// the map's element, and none of them transparent.
import { boxOf, contains, isDrawn, offsetHeightOf, offsetWidthOf, parentNodeOf, topElementAt } from './capturedApi.js';

const SLACK_PX = 1;

// The element's box as laid out, before any transform: null for what has no
// such box (an SVG element, say).
function laidOutSize(element) {
  try {
    return { width: offsetWidthOf(element), height: offsetHeightOf(element) };
  } catch {
    return null;
  }
}

function atOwnSize(element, box) {
  const size = laidOutSize(element);
  return !size || (Math.abs(box.width - size.width) <= SLACK_PX && Math.abs(box.height - size.height) <= SLACK_PX);
}

const within = (inner, outer) =>
  inner.left >= outer.left - SLACK_PX &&
  inner.top >= outer.top - SLACK_PX &&
  inner.left + inner.width <= outer.left + outer.width + SLACK_PX &&
  inner.top + inner.height <= outer.top + outer.height + SLACK_PX;

// viewport: the map's viewport, inside `mapElement`; `controls`: the map's
// own controls, which are no point of the map. (x, y): the click's point.
export function drawnOnMap({ mapElement, viewport, controls }, x, y) {
  if (offsetWidthOf === null) return false;
  const hit = topElementAt(x, y);
  if (!contains(viewport, hit) || contains(controls, hit) || !contains(mapElement, viewport)) return false;
  const area = boxOf(viewport);
  if (!within(area, boxOf(mapElement))) return false;
  for (let at = hit; ; at = parentNodeOf(at)) {
    const box = boxOf(at);
    if (!within(box, area) || !atOwnSize(at, box)) return false;
    if (at === viewport) break;
  }
  return isDrawn(hit);
}
