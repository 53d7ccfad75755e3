import { describe, expect, it } from 'vitest';
import { webmapFormValues } from './formValues.js';

const stored = {
  type: 'webmap91',
  id: 'w1',
  server: 'http://gis',
  map: 'coast',
  baseLayer: 'Aerial',
  coords: { x: '12.500', y: -3 },
  resolution: 25,
  featureinformation: true,
  layerswitcher: false,
  scaleline: true,
};

describe('map block form starting values', () => {
  it('starts a new block from the defaults', () => {
    expect(webmapFormValues({}, { type: 'webmap91' })).toEqual({
      type: 'webmap91',
      server: '',
      map: '',
      baseLayer: '',
      x: 0,
      y: 0,
      zoom: 50,
      feature_info: false,
      layer_switch: false,
      scale: false,
    });
  });

  it('reads a stored block with its map, whatever its server lists now', () => {
    expect(webmapFormValues(stored, { edit: true })).toEqual({
      type: 'webmap91',
      baseLayer: 'Aerial',
      server: 'http://gis',
      map: 'coast',
      x: '12.500',
      y: -3,
      zoom: 25,
      feature_info: true,
      layer_switch: false,
      scale: true,
    });
    expect(webmapFormValues(stored, { edit: false }).map).toBe('coast');
  });

  it.each([
    [{ label: 'coast' }, ''],
    [['coast'], ''],
    [null, ''],
    [1944, '1944'],
  ])('a stored map name %j that is not text starts as %j', (map, expected) => {
    expect(webmapFormValues({ ...stored, map }, { edit: true }).map).toBe(expected);
  });

  it.each([
    [{ resolution: 12.5 }, 12.5],
    [{ resolution: '7' }, 7],
    [{ resolution: '', zoom: 9 }, 9],
    [{ resolution: 0, zoom: 9 }, 9],
    [{ zoom: 'far' }, 50],
    [{}, 50],
  ])('zoom of %j is %s', (members, zoom) => {
    expect(webmapFormValues({ type: 'webmap91', id: 'w', ...members }).zoom).toBe(zoom);
  });

  it('takes the control switches from a `controls` list before the members', () => {
    const values = webmapFormValues({ ...stored, controls: ['layerswitcher'] }, { edit: true });
    expect([values.feature_info, values.layer_switch, values.scale]).toEqual([false, true, false]);
  });
});
