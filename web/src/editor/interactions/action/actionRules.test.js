import { describe, expect, it } from 'vitest';
import { stepCommands } from '../interactionRecords.js';
import { actionOptions, nameInUse, usedByOtherTrigger } from './actionChoice.js';
import { commandOptions, seriesResolution, startingResolution, withCommand, withMarkerId } from './stepEditing.js';
import { commandLabel, paramsText } from './stepParams.js';

const series27700 = [1000, 500, 200, 100, 50, 25, 10, 5, 2, 1];
const series3857 = Array.from({ length: 21 }, (_, i) => Number((78271.5169640205 / 2 ** i).toFixed(4)));

describe('the action select and its buttons', () => {
  const actions = {
    'action-1': { name: 'Fly', target: 'map-a' },
    'action-2': { name: 'Elsewhere', target: 'map-b' },
    'action-3': { name: '', target: 'map-a' },
  };

  it('offers the actions aimed at the map, an unnamed one under its id', () => {
    expect(actionOptions(actions, 'map-a')).toEqual([
      { value: 'action-1', label: 'Fly' },
      { value: 'action-3', label: 'action-3' },
    ]);
  });

  it.each([
    ["another map's action name", 'Elsewhere', true],
    ["the action's own name", 'Fly', true],
    ['a new name', 'Glide', false],
  ])('counts %s as in use: %s', (_name, name, inUse) => {
    expect(nameInUse(actions, name)).toBe(inUse);
  });

  it.each([
    ['only the edited trigger uses it', { t1: { action: 'action-1' } }, false],
    ['another trigger uses it', { t1: { action: 'action-1' }, t2: { action: 'action-1' } }, true],
    ['no trigger uses it', { t2: { action: 'action-2' } }, false],
  ])('allows deleting an action when %s', (_name, triggers, blocked) => {
    expect(usedByOtherTrigger(triggers, 'action-1', 't1')).toBe(blocked);
  });
});

describe("the steps table's parameter line", () => {
  it.each([
    ['a pan step', { x: '10.00', y: '20.00' }, 'x: 10.00, y: 20.00'],
    ['a layer list', ['roads', 'rivers'], 'roads, rivers'],
    ['nested values as JSON', { layer: ['a'], at: { x: 1 } }, 'layer: ["a"], at: {"x":1}'],
    ['nothing', undefined, ''],
    ['a bare value', 5, ''],
  ])('writes %s', (_name, params, text) => {
    expect(paramsText(params)).toBe(text);
  });

  it('labels commands from the table, others by themselves', () => {
    expect(commandLabel(stepCommands, 'pan')).toBe('Pan to location');
    expect(commandLabel(stepCommands, 'hide-marker')).toBe('hide-marker');
  });
});

describe('the step editor', () => {
  it('disables the layer commands on a map with base layers only', () => {
    const options = commandOptions(stepCommands, [{ name: 'Base', baseLayer: true }], '(no layers)');
    expect(options.filter((option) => option.disabled).map((option) => option.label)).toEqual([
      'Hide Layer (no layers)',
      'Show Layer (no layers)',
    ]);
    const withLayer = commandOptions(
      stepCommands,
      [
        { name: 'Base', baseLayer: true },
        { name: 'Roads', baseLayer: false },
      ],
      '',
    );
    expect(withLayer.some((option) => option.disabled)).toBe(false);
  });

  const noNewMarker = () => {
    throw new Error('no new marker id wanted');
  };

  it("brings back the opened step's parameters only for its own command", () => {
    const original = { command: 'show-marker', params: { x: '1', y: '2' }, meta: { markerId: 'marker-1' } };
    const panned = withCommand(original, original, 'pan', noNewMarker);
    expect(panned).toEqual({ command: 'pan', params: {}, meta: {} });
    expect(withCommand(original, panned, 'show-marker', noNewMarker)).toEqual(original);
  });

  // A marker typed in, never picked, is still placed under its own id.
  it.each([
    ['a new step turned into a show-marker step', { command: '', params: {} }, 'show-marker'],
    [
      'a pan step turned into a show-marker step',
      { command: 'pan', params: { x: '1', y: '2' }, meta: {} },
      'show-marker',
    ],
  ])('gives %s a marker id at once', (_name, original, command) => {
    expect(withCommand(original, original, command, () => 'marker-3')).toEqual({
      command,
      params: {},
      meta: { markerId: 'marker-3', opacity: 1, colour: '#1976d2' },
    });
  });

  it('gives a stored show-marker step without a marker id one, and leaves other steps alone', () => {
    const typed = { command: 'show-marker', params: { x: '1', y: '2' }, meta: { colour: '#ff0000' } };
    expect(withMarkerId(typed, () => 'marker-4')).toEqual({
      ...typed,
      meta: { markerId: 'marker-4', opacity: 1, colour: '#1976d2' },
    });
    const pan = { command: 'pan', params: {}, meta: {} };
    expect(withMarkerId(pan, noNewMarker)).toBe(pan);
  });

  it.each([
    ['keeps a resolution the step has', { resolution: 200 }, 12.5, series27700, 200],
    ['takes the series entry nearest the reported resolution', {}, 12.5, series27700, 10],
    ['takes the series value of a report rounded to 3 places', {}, 152.874, series3857, 152.8741],
    ['takes the middle of the 27700 series', {}, null, series27700, 25],
    ['takes the middle of the 3857 series (index 10 of 21)', {}, null, series3857, 76.437],
  ])('a zoom step %s', (_name, params, reported, series, expected) => {
    expect(startingResolution(params, reported, series)).toBe(expected);
  });

  it.each([
    ['a rounded report', 152.874, series3857, 152.8741],
    ['a report between two entries', 30, series27700, 25],
    ['no series to hold to', 152.874, [], 152.874],
    ['no report', undefined, series27700, undefined],
  ])('stores the series value for %s', (_name, reported, series, expected) => {
    expect(seriesResolution(reported, series)).toBe(expected);
  });
});
