// The coordinates of pan and show-marker steps follow the map forms' rule
// (coordinates.js): a decimal, or nothing yet, since a step may be saved
// before its location is known.
import { coordinateNumber, coordinateValue } from '../../maps/coordinates.js';
import { StepCommandNames } from '../interactionRecords.js';

const LOCATION_COMMANDS = new Set([StepCommandNames.pan, StepCommandNames.showMarker]);
const NAMES = ['x', 'y'];

const isEmpty = (value) => value === undefined || value === null || String(value).trim() === '';

// The refused coordinates of step parameters: {x, y}, each a field message
// or absent.
export function coordinateErrors(t, params) {
  const errors = {};
  for (const name of NAMES) {
    const value = params?.[name];
    if (!isEmpty(value) && coordinateNumber(value) === null) {
      errors[name] = t('block.common.field.coord.invalid', 'Enter a decimal number');
    }
  }
  return errors;
}

// The step can be saved as far as its coordinates go.
export function hasUsableCoordinates(step) {
  if (!LOCATION_COMMANDS.has(step?.command)) return true;
  return NAMES.every((name) => isEmpty(step.params?.[name]) || coordinateNumber(step.params[name]) !== null);
}

// The step with its coordinates as the page keeps them: decimal text without
// blanks around it (an empty field as "").
export function withTidyCoordinates(step) {
  if (!LOCATION_COMMANDS.has(step?.command) || !step.params) return step;
  const params = { ...step.params };
  for (const name of NAMES) {
    if (!Object.hasOwn(params, name)) continue;
    params[name] = isEmpty(params[name]) ? '' : coordinateValue(params[name]);
  }
  return { ...step, params };
}
