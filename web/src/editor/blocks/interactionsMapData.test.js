import { describe, expect, it } from 'vitest';
import { BLOCK_TYPES } from '../testing/fixtures.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { interactionsMapData } from './interactionsMapData.js';

const asked = { webmapId: 'm1', blockId: 'b1', layers: [{ name: 'Aerial', baseLayer: true }], zoomSeries: [10, 5] };

describe('map data for the interactions editor', () => {
  it.each([
    ['a map block', { type: 'webmap91', id: 'b1', map: 'coast', server: 'http://gis1' }, 'coast', 'http://gis1'],
    [
      'a side-text map',
      {
        type: 'sidetext-right',
        id: 'b1',
        feature: { type: 'webmap91', content: { id: 'm1', map: 'hills', server: 'http://gis2' } },
      },
      'hills',
      'http://gis2',
    ],
    ['a side text without a map', { type: 'sidetext', id: 'b1', feature: { type: 'text', content: 'x' } }, null, null],
    ['a block not in the page', undefined, null, null],
  ])('%s', (_name, block, mapName, serverUrl) => {
    expect(interactionsMapData(block, blockTypeRegistry, BLOCK_TYPES, asked)).toEqual({ ...asked, mapName, serverUrl });
  });
});
