// @vitest-environment jsdom
// The map block form with map lists of every size: a list too long for a
// select is offered by a search field, and a list beyond the editor's
// limits is said under the map field.
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { mapListFetch, renderMapForms } from './mapForms.testutil.jsx';
import { settle, type } from '../testing/render.jsx';
import { MAP_LIST_MAX_BYTES, MAP_LIST_MAX_ENTRIES, MAP_SEARCH_SHOWN, MAP_SELECT_MAX_OPTIONS } from './mapListLimits.js';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 60000, hookTimeout: 60000 });

const SERVER = 'http://gis1';
const mapsOf = (count) =>
  Array.from({ length: count }, (_, i) => ({
    name: `map-${String(i).padStart(5, '0')}`,
    centre: { x: i, y: 2 * i, resolution: 10 },
    crs: 27700,
  }));

let view;
beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(async () => {
  await view?.unmount();
  view = null;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function openWithList(fetchImpl) {
  vi.stubGlobal('fetch', fetchImpl);
  view = await renderMapForms();
  await view.click(view.q('[data-block-card="webmap91"]'));
  await view.chooseOption('server', SERVER);
}

const notice = () => view.q('[data-testid="map-list-notice"]')?.textContent ?? null;
const searchField = () => view.q('input#muiselect_map');
const listed = () => [...document.body.querySelectorAll('[role="listbox"] [role="option"]')];

describe('a map list too long for a select', () => {
  it('is offered by a search field that lists the first matches and sets the map chosen', async () => {
    await openWithList(mapListFetch({ [SERVER]: mapsOf(MAP_SELECT_MAX_OPTIONS + 1) }));
    expect(searchField()).not.toBe(null);
    expect(notice()).toBe(null);
    expect(view.q('[data-block-form]').textContent).toContain('501 maps: type part of a name to find one.');

    await act(async () => searchField().dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })));
    await settle();
    expect(listed()).toHaveLength(MAP_SEARCH_SHOWN);
    await act(async () => searchField().focus());
    await type(searchField(), '0042');
    expect(listed().map((option) => option.dataset.value)).toEqual([
      'map-00042',
      'map-00420',
      'map-00421',
      'map-00422',
      'map-00423',
      'map-00424',
      'map-00425',
      'map-00426',
      'map-00427',
      'map-00428',
      'map-00429',
    ]);
    await view.click(document.body.querySelector('[role="option"][data-value="map-00420"]'));
    await settle(10);

    expect(searchField().value).toBe('map-00420');
    expect([view.field('x').value, view.field('y').value]).toEqual(['420.000', '840.000']);
    const [added] = view.services.sendToModel.mock.calls.map(([message]) => message);
    expect(added).toMatchObject({ type: 'add_block', request: { map: 'map-00420', server: SERVER } });
  });

  it('keeps a select for a list of just the longest it takes', async () => {
    await openWithList(mapListFetch({ [SERVER]: mapsOf(MAP_SELECT_MAX_OPTIONS) }));
    expect(searchField()).toBe(null);
    expect(view.optionTexts('map')).toBe('Select a map');
  });
});

describe('a map list beyond the limits', () => {
  it('offers the first entries of a longer list and says so, naming the server and the limit', async () => {
    await openWithList(mapListFetch({ [SERVER]: mapsOf(MAP_LIST_MAX_ENTRIES + 10) }));
    expect(notice()).toBe(
      `The map list of ${SERVER} holds more maps than the editor offers: only its first 5,000 are listed.`,
    );
    expect(view.q('[data-block-form]').textContent).toContain('5,000 maps: type part of a name to find one.');
  });

  it('reads no list from an answer above the byte limit, says so, and reports no server failure', async () => {
    const body = JSON.stringify({ maps: mapsOf(3) }).padEnd(MAP_LIST_MAX_BYTES + 1, ' ');
    await openWithList(vi.fn(async () => new Response(body)));
    expect(notice()).toBe(`The map list of ${SERVER} is larger than 4 MB and was not read.`);
    expect(view.optionTexts('map')).toBe('No maps available');
    expect(view.services.setSnackbarError).not.toHaveBeenCalled();
  });
});
