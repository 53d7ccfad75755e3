// The records the interactions model starts from, and the step commands
// offered for new steps.
import { TriggerTypes } from '../../model/pagedef/index.js';

export { TriggerTypes };

export const blankAction = () => ({ name: '', steps: [], target: '', concurrent: false });

export const blankTrigger = () => ({ action: '', name: '', once: false, origin: '', type: TriggerTypes.scroll });

export const StepCommandNames = Object.freeze({
  pan: 'pan',
  zoom: 'zoom',
  hideLayer: 'hide-layer',
  showLayer: 'show-layer',
  showMarker: 'show-marker',
  hideMarker: 'hide-marker',
});

// Offered for new steps, in this order. `editor` names the parameter editor.
export const stepCommands = Object.freeze([
  Object.freeze({ command: StepCommandNames.pan, label: 'Pan to location', editor: 'coordinates' }),
  Object.freeze({ command: StepCommandNames.zoom, label: 'Zoom', editor: 'resolution' }),
  Object.freeze({ command: StepCommandNames.hideLayer, label: 'Hide Layer', editor: 'layer' }),
  Object.freeze({ command: StepCommandNames.showLayer, label: 'Show Layer', editor: 'layer' }),
  Object.freeze({ command: StepCommandNames.showMarker, label: 'Show Marker', editor: 'coordinates' }),
]);

// How a marker looks when its step gives no colour or opacity.
export const MARKER_DEFAULTS = Object.freeze({ colour: '#1976d2', opacity: 1 });

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// Own member `id` of a mapping of records, or undefined.
export function recordOf(map, id) {
  return isRecord(map) && typeof id === 'string' && id !== '' && Object.hasOwn(map, id) ? map[id] : undefined;
}

// The marker id of a show-marker step, or null.
export const shownMarkerId = (step) =>
  step?.command === StepCommandNames.showMarker ? step.meta?.markerId || null : null;

// The show-marker steps of an action that carry a marker id.
export function shownMarkerSteps(action) {
  const steps = Array.isArray(action?.steps) ? action.steps : [];
  return steps.filter((step) => step?.command === StepCommandNames.showMarker && Boolean(step.meta?.markerId));
}
