import { describe, expect, it } from 'vitest';
import { t } from '../i18n/translate.js';
import { baseMapOptions, mapSelectOptions, serverSelectOptions } from './mapOptions.js';

const labels = (options) => options.map((option) => [option.label, option.value]);

describe('map subsection options', () => {
  it.each([
    ['no servers', [], [['No servers configured', '']]],
    [
      'servers',
      [{ label: 'Main', value: 'http://gis' }],
      [
        ['Select a server', ''],
        ['Main', 'http://gis'],
      ],
    ],
  ])('server select with %s', (_name, servers, expected) => {
    expect(labels(serverSelectOptions(servers, t))).toEqual(expected);
  });

  const maps = [{ name: 'coast' }, { name: 'hills' }];
  it.each([
    [
      'a new server, even while loading',
      { maps, loading: true, isNewServer: true },
      [['New server requires Folvaren restart', '']],
    ],
    ['loading', { maps, loading: true, isNewServer: false }, [['Loading...', '']]],
    ['no maps', { maps: [], loading: false, isNewServer: false }, [['No maps available', '']]],
    [
      'maps',
      { maps, loading: false, isNewServer: false },
      [
        ['Select a map', ''],
        ['coast', 'coast'],
        ['hills', 'hills'],
      ],
    ],
    [
      'a stored map the list holds',
      { maps, keptMap: 'hills', loading: false, isNewServer: false },
      [
        ['Select a map', ''],
        ['coast', 'coast'],
        ['hills', 'hills'],
      ],
    ],
    [
      'a stored map the list lacks',
      { maps, keptMap: 'bay', loading: false, isNewServer: false },
      [
        ['Select a map', ''],
        ['coast', 'coast'],
        ['hills', 'hills'],
        ['bay', 'bay'],
      ],
    ],
    [
      'a stored map and no list',
      { maps: [], keptMap: 'bay', loading: false, isNewServer: false },
      [
        ['No maps available', ''],
        ['bay', 'bay'],
      ],
    ],
  ])('map select for %s', (_name, state, expected) => {
    expect(labels(mapSelectOptions(state, t))).toEqual(expected);
  });

  it.each([
    ['loading', { layers: [{ name: 'Roads', baseLayer: true }], loading: true }, [['Loading...', '']]],
    [
      'no base layers',
      { layers: [{ name: 'Rivers', baseLayer: false }], loading: false },
      [['No basemaps available', '']],
    ],
    ['no layers at all', { layers: [], loading: false }, [['No basemaps available', '']]],
    [
      'base layers among others',
      {
        layers: [
          { name: 'Roads', baseLayer: true },
          { name: 'Rivers', baseLayer: false },
          { name: 'Aerial', baseLayer: true },
        ],
        loading: false,
      },
      [
        ['Default', ''],
        ['Roads', 'Roads'],
        ['Aerial', 'Aerial'],
      ],
    ],
  ])('base map select while %s', (_name, state, expected) => {
    expect(labels(baseMapOptions(state, t))).toEqual(expected);
  });
});
