// The step editor's rules: commands on offer, changing the command, and the
// starting resolution of a zoom step.
import { MARKER_DEFAULTS, StepCommandNames, shownMarkerId } from '../interactionRecords.js';
import { nearestPosition } from '../../blocks/fields/fieldRules.js';

const LAYER_COMMANDS = new Set([StepCommandNames.hideLayer, StepCommandNames.showLayer]);

export const overlayLayers = (layers) =>
  (Array.isArray(layers) ? layers : []).filter((layer) => layer && !layer.baseLayer);

// The command select's options; the layer commands are disabled, with
// " (no layers)" after their labels, on a map with only base layers.
export function commandOptions(stepCommands, layers, noLayersText) {
  const none = overlayLayers(layers).length === 0;
  return stepCommands.map(({ command, label }) => {
    const off = none && LAYER_COMMANDS.has(command);
    return { value: command, label: off ? `${label} ${noLayersText}` : label, disabled: off };
  });
}

// A show-marker step carries its marker's id from the start, whether its
// location is picked or typed: the page places each marker under its id.
// newMarkerId() gives a new id for the map.
export function withMarkerId(step, newMarkerId) {
  if (step.command !== StepCommandNames.showMarker || step.meta?.markerId) return step;
  return {
    ...step,
    meta: { ...step.meta, markerId: newMarkerId(), opacity: MARKER_DEFAULTS.opacity, colour: MARKER_DEFAULTS.colour },
  };
}

// Choosing the command the step had when the editor opened brings back its
// parameters; any other command starts with none (a marker with a new id).
export function withCommand(original, working, command, newMarkerId) {
  if (command === original.command) {
    return withMarkerId({ ...working, command, params: original.params, meta: original.meta }, newMarkerId);
  }
  return withMarkerId({ ...working, command, params: {}, meta: {} }, newMarkerId);
}

// The entry of the zoom series nearest to a resolution: a zoom step stores
// a resolution of the map's series, not the preview's report of it.
export function seriesResolution(resolution, series) {
  if (typeof resolution !== 'number' || !Array.isArray(series) || series.length === 0) return resolution;
  return series[nearestPosition(series, resolution)];
}

// The resolution a zoom step starts from: its own, else the map's reported
// one (as the nearest entry of the series), else the middle of the series.
export function startingResolution(params, reported, series) {
  if (typeof params?.resolution === 'number') return params.resolution;
  if (typeof reported === 'number') return seriesResolution(reported, series);
  return Array.isArray(series) && series.length > 0 ? series[Math.floor(series.length / 2)] : undefined;
}

// Removes members whose value is undefined, so that an unchanged step
// compares equal to the step as it was opened.
export function tidyStep(step) {
  return Object.fromEntries(Object.entries(step).filter(([, value]) => value !== undefined));
}

// The stored marker that a step showed as it was opened and shows no longer
// once saved (it became a pan, say), when no other step of the active action
// (which stands in for the working action `named`), nor another working
// action aimed at the map, shows it: the preview takes it away. Null when
// there is none.
export function markerLeftBySave({ opened, saved, activeAction, actions, webmapId, named }) {
  const markerId = shownMarkerId(opened);
  if (!markerId || shownMarkerId(saved) === markerId) return null;
  const others = Object.entries(actions ?? {})
    .filter(([id, action]) => id !== named && action?.target === webmapId)
    .flatMap(([, action]) => (Array.isArray(action.steps) ? action.steps : []));
  const showing = [...(activeAction?.steps ?? []), ...others].filter((step) => shownMarkerId(step) === markerId);
  return showing.length > 1 ? null : markerId;
}
