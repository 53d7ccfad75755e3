// New marker ids for the map being worked on.
import { nextMarkerId } from '../../model/pagedef/index.js';
import { StepCommandNames } from './interactionRecords.js';

const MARKER_COMMANDS = new Set([StepCommandNames.showMarker, StepCommandNames.hideMarker]);
const PREFIX = 'marker-';

// The number of a marker id: the digits that start the text after its first
// "marker-" ("marker-12b" gives 12); null when there are none.
export function markerNumber(markerId) {
  const text = String(markerId);
  const at = text.indexOf(PREFIX);
  if (at < 0) return null;
  const digits = /^\d+/.exec(text.slice(at + PREFIX.length));
  return digits ? Number(digits[0]) : null;
}

// A marker step with its id in the plain numbered form, so that ids with
// extra text still count; steps of other commands stay as they are.
function plainMarkerStep(step) {
  if (!MARKER_COMMANDS.has(step?.command) || !step.meta?.markerId) return step;
  const n = markerNumber(step.meta.markerId);
  return n === null ? step : { ...step, meta: { ...step.meta, markerId: `${PREFIX}${n}` } };
}

// One more than the largest marker number among the marker steps of the
// given actions aimed at `webmapId`, the active action counted in when it is
// aimed there and shows a marker. Numbers count per map.
export function genMarkerId(actions, activeAction, webmapId) {
  const pool = Object.values(actions ?? {});
  const active = activeAction?.steps ?? [];
  if (activeAction?.target === webmapId && active.some((s) => s?.command === StepCommandNames.showMarker)) {
    pool.push(activeAction);
  }
  const plain = pool.map((action) => ({ ...action, steps: (action?.steps ?? []).map(plainMarkerStep) }));
  return nextMarkerId(plain, webmapId);
}
