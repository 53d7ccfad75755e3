import { describe, expect, it } from 'vitest';
import { genMarkerId, markerNumber } from './markerIds.js';
import { marker, pan } from './interactionFixtures.testutil.js';

const hide = (markerId) => ({ command: 'hide-marker', params: {}, meta: { markerId } });
const on = (target, ...steps) => ({ name: 'a', steps, target, concurrent: false });

describe('new marker ids', () => {
  it.each([
    ['no actions', {}, null, 'marker-1'],
    [
      'show and hide steps of the map count; another map does not',
      { a1: on('m1', marker('marker-2')), a2: on('m1', hide('marker-5')), a3: on('m2', marker('marker-9')) },
      null,
      'marker-6',
    ],
    ['numbers count per map', { a3: on('m2', marker('marker-9')) }, null, 'marker-1'],
    ['pan steps carry no marker', { a1: on('m1', pan()) }, null, 'marker-1'],
    ['an id with extra text counts its leading digits', { a1: on('m1', marker('marker-12b')) }, null, 'marker-13'],
    ['the text after the first "marker-" is read', { a1: on('m1', marker('pin-marker-4')) }, null, 'marker-5'],
    ['an id without a number is ignored', { a1: on('m1', marker('marker-x'), marker('marker-3')) }, null, 'marker-4'],
    ['empty marker ids are ignored', { a1: on('m1', marker('')) }, null, 'marker-1'],
    ['the active action of the map counts with a show-marker step', {}, on('m1', marker('marker-7')), 'marker-8'],
    ['the active action of another map does not count', {}, on('m2', marker('marker-7')), 'marker-1'],
    ['an active action with only hide-marker steps does not count', {}, on('m1', hide('marker-7')), 'marker-1'],
  ])('%s', (_name, actions, activeAction, expected) => {
    expect(genMarkerId(actions, activeAction, 'm1')).toBe(expected);
  });

  it.each([
    ['marker-3', 3],
    ['marker-03', 3],
    ['marker-', null],
    ['marker', null],
    ['x', null],
  ])('markerNumber(%j) is %j', (id, n) => {
    expect(markerNumber(id)).toBe(n);
  });
});
