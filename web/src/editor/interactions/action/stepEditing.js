// The step editor's rules: commands on offer, changing the command, and the
// starting resolution of a zoom step.
import { StepCommandNames } from '../interactionRecords.js';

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

// Choosing the command the step had when the editor opened brings back its
// parameters; any other command starts with none.
export function withCommand(original, working, command) {
  if (command === original.command) return { ...working, command, params: original.params, meta: original.meta };
  return { ...working, command, params: {}, meta: {} };
}

// The resolution a zoom step starts from: its own, else the map's reported
// one, else the middle of the series.
export function startingResolution(params, reported, series) {
  if (typeof params?.resolution === 'number') return params.resolution;
  if (typeof reported === 'number') return reported;
  return Array.isArray(series) && series.length > 0 ? series[Math.floor(series.length / 2)] : undefined;
}

// Removes members whose value is undefined, so that an unchanged step
// compares equal to the step as it was opened.
export function tidyStep(step) {
  return Object.fromEntries(Object.entries(step).filter(([, value]) => value !== undefined));
}
