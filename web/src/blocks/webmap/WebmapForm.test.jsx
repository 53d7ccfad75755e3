// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { openQuestion } from '../../editor/blocks/blockView.testutil.jsx';
import { MAPS, mapListFetch, renderMapForms } from '../../editor/maps/mapForms.testutil.jsx';
import { settle } from '../../editor/testing/render.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 60000, hookTimeout: 60000 });

let view;
let fetchMock;
beforeEach(() => {
  fetchMock = mapListFetch();
  vi.stubGlobal('fetch', fetchMock);
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(async () => {
  await view?.unmount();
  view = null;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const sent = () => view.services.sendToModel.mock.calls.map(([message]) => message);
const coords = () => [view.field('x').value, view.field('y').value];
const zoomShown = () => view.q('[data-block-form] input[type="range"]')?.getAttribute('aria-valuenow');
const resolutionShown = () =>
  [...view.container.querySelectorAll('.MuiTypography-caption')].find((el) => el.textContent.startsWith('Resolution'))
    ?.textContent;
const COORD_MESSAGE = 'Enter a decimal number';
const helperTexts = () => [...view.container.querySelectorAll('.MuiFormHelperText-root')].map((el) => el.textContent);
const pickButton = () => view.q('[data-testid="pick-location"]');
const interactionsButton = () =>
  [...view.container.querySelectorAll('button')].find((b) => b.textContent === 'Interactions');
const progress = () => Boolean(view.q('[data-testid="form-submit"] + .MuiCircularProgress-root'));

const storedBlock = {
  type: 'webmap91',
  id: 'w1',
  server: 'http://gis1',
  map: 'hills',
  baseLayer: '',
  coords: { x: '10.000', y: '20.000' },
  resolution: 25,
  featureinformation: true,
  layerswitcher: false,
  popup: true,
  scaleline: false,
};

async function addMapBlock() {
  view = await renderMapForms();
  await view.click(view.q('[data-block-card="webmap91"]'));
}

async function editStored(block = storedBlock) {
  view = await renderMapForms({ definition: { blocks: [block] } });
  await view.run(({ view: v }) => v.openForEditing(block.id));
}

describe('map block form: a new block', () => {
  it('offers the servers with the restart badge on a new host, and no maps before a server', async () => {
    await addMapBlock();
    expect(view.q('form').textContent).toContain('KVX WebMap');
    expect(view.optionTexts('server')).toBe('Select a server');
    expect(view.optionTexts('map')).toBe('No maps available');
    expect(view.q('#muiselect_map').getAttribute('aria-disabled')).toBe('true');
    expect(pickButton().disabled).toBe(true);
    expect(interactionsButton().disabled).toBe(true);
    await act(async () =>
      view.q('#muiselect_server').dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })),
    );
    const options = [...document.body.querySelectorAll('[role="option"]')].map((o) => o.textContent);
    expect(options).toEqual(['Select a server', 'Main', 'Second', 'Fresh!']);
    await act(async () => document.body.querySelector('[role="option"][data-value="http://gis1"]').click());
  });

  it('adds itself once a map is chosen, centred on the map, and saves with Save Block', async () => {
    await addMapBlock();
    await view.chooseOption('server', 'http://gis1');
    expect(fetchMock.mock.calls.map(([url]) => url)).toContain('http://gis1/embedded/maps');
    expect(view.optionTexts('map')).toBe('Select a map');
    await view.chooseOption('map', 'coast');
    expect(coords()).toEqual(['1000.000', '2000.500']);
    expect(sent()).toEqual([
      {
        type: 'add_block',
        request: {
          type: 'webmap91',
          baseLayer: '',
          coords: { x: '1000.000', y: '2000.500' },
          featureinformation: false,
          id: '',
          layerswitcher: false,
          map: 'coast',
          popup: false,
          resolution: 50,
          scaleline: false,
          server: 'http://gis1',
        },
      },
    ]);
    expect(view.closeSidebar).not.toHaveBeenCalled();
    expect(progress()).toBe(true);

    // The model's answer gives the block its id; the preview mounts the map.
    await view.answer({ ...sent()[0].request, id: 'w9' });
    expect(pickButton().disabled).toBe(false);
    expect(interactionsButton().disabled).toBe(false);
    expect(view.optionTexts('baseLayer')).toBe('No basemaps available');
    await view.preview({
      command: 'map_layers',
      blockId: 'w9',
      id: 'w9',
      payload: [
        { name: 'Aerial', baseLayer: true },
        { name: 'Rivers', baseLayer: false },
      ],
    });
    expect(progress()).toBe(false);
    expect(view.optionTexts('baseLayer')).toBe('Default');
    await view.chooseOption('baseLayer', 'Aerial');

    await view.click(view.submitButton());
    expect(sent().at(-1)).toMatchObject({
      type: 'edit_block',
      request: { id: 'w9', baseLayer: 'Aerial', map: 'coast' },
    });
    expect(view.closeSidebar).toHaveBeenCalled();
  });

  it('sends edit_block, not a second add, when another map is chosen after the answer', async () => {
    await addMapBlock();
    await view.chooseOption('server', 'http://gis1');
    await view.chooseOption('map', 'coast');
    await view.answer({ ...sent()[0].request, id: 'w9' });
    await view.preview({ command: 'map_layers', blockId: 'w9', id: 'w9', payload: [] });
    await view.chooseOption('map', 'hills');
    expect(sent().map((m) => [m.type, m.request.id, m.request.map])).toEqual([
      ['add_block', '', 'coast'],
      ['edit_block', 'w9', 'hills'],
    ]);
    expect(coords()).toEqual(['-5000.250', '7000.000']);
    expect(view.mapState().getLayersLoading('w9')).toBe(true);
  });

  it('submits the map chosen while the first automatic submit was pending once that one ends', async () => {
    await addMapBlock();
    await view.chooseOption('server', 'http://gis1');
    await view.chooseOption('map', 'coast');
    await view.chooseOption('map', 'hills');
    expect(sent().map((m) => m.request.map)).toEqual(['coast']);
    await view.answer({ ...sent()[0].request, id: 'w9' });
    await view.preview({ command: 'map_layers', blockId: 'w9', id: 'w9', payload: [{ name: 'Sea', baseLayer: true }] });
    expect(sent().map((m) => [m.type, m.request.id, m.request.map])).toEqual([
      ['add_block', '', 'coast'],
      ['edit_block', 'w9', 'hills'],
    ]);
    expect(sent()[1].request.coords).toEqual({ x: '-5000.250', y: '7000.000' });
    // The base maps wait for the new map's layers.
    expect(view.optionTexts('baseLayer')).toBe('Loading...');
    expect(progress()).toBe(true);
    await view.preview({ command: 'map_layers', blockId: 'w9', id: 'w9', payload: [] });
    expect(progress()).toBe(false);
    expect(sent()).toHaveLength(2);
  });

  it('clears map and location but keeps zoom when another server is chosen', async () => {
    await addMapBlock();
    await view.chooseOption('server', 'http://gis1');
    await view.chooseOption('map', 'hills');
    expect(resolutionShown()).toBe('Resolution:20');
    await view.chooseOption('server', 'http://gis2/');
    expect(resolutionShown()).toBe('Resolution:20');
    expect(view.optionTexts('map')).toBe('Select a map');
    expect(coords()).toEqual(['', '']);
    expect(fetchMock.mock.calls.map(([url]) => url)).toContain('http://gis2/embedded/maps');
  });

  it('neither lists maps nor submits for a server whose host is new in this run', async () => {
    await addMapBlock();
    await view.chooseOption('server', 'http://gis3');
    expect(view.optionTexts('map')).toBe('New server requires Folvaren restart');
    expect(view.q('[data-testid="refresh-maps"]').disabled).toBe(true);
    expect(view.submitButton().disabled).toBe(true);
    expect(fetchMock.mock.calls.map(([url]) => url)).not.toContain('http://gis3/embedded/maps');
  });

  it('waits for a typed location when the chosen map has no home view, and warns', async () => {
    await addMapBlock();
    await view.chooseOption('server', 'http://gis1');
    await view.chooseOption('map', 'nocentre');
    expect(coords()).toEqual(['', '']);
    expect(console.warn).toHaveBeenCalledWith(
      '[map form] Map has no usable centre, location and zoom kept:',
      'nocentre',
      undefined,
    );
    expect(sent()).toEqual([]);
    expect(helperTexts()).toEqual([COORD_MESSAGE, COORD_MESSAGE]);
    await view.type(view.field('x'), '-12.5');
    await view.type(view.field('y'), '40');
    expect(helperTexts()).toEqual([]);
    await view.click(view.submitButton());
    expect(sent()).toEqual([
      {
        type: 'add_block',
        request: expect.objectContaining({ map: 'nocentre', coords: { x: '-12.5', y: '40' }, resolution: 50 }),
      },
    ]);
  });

  it('reports a server that cannot be reached and shows no maps', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    view = await renderMapForms({ servers: [{ id: 1, name: 'Down', url: 'http://gis2/down' }] });
    await view.click(view.q('[data-block-card="webmap91"]'));
    await view.chooseOption('server', 'http://gis2/down');
    expect(view.services.setSnackbarError).toHaveBeenCalledWith('Server unavailable: gis2');
    expect(view.optionTexts('map')).toBe('No maps available');
    expect(view.submitButton().className).toContain('MuiButton-containedError');
  });

  it('keeps working with map and layer names that are not text', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const centre = { x: 1, y: 2, resolution: 5 };
    vi.stubGlobal(
      'fetch',
      mapListFetch({
        'http://gis1': [
          { name: { evil: true }, centre, crs: 27700 },
          { name: ['list'], centre, crs: 27700 },
          { name: 7, centre, crs: 27700 },
          { name: 'bay', centre, crs: 27700 },
        ],
      }),
    );
    await addMapBlock();
    await view.chooseOption('server', 'http://gis1');
    await act(async () =>
      view.q('#muiselect_map').dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })),
    );
    const options = [...document.body.querySelectorAll('[role="option"]')].map((o) => o.textContent);
    expect(options).toEqual(['Select a map', '7', 'bay']);
    await view.click(document.body.querySelector('[role="option"][data-value="bay"]'));
    await view.answer({ ...sent()[0].request, id: 'w9' });
    await view.preview({
      command: 'map_layers',
      blockId: 'w9',
      id: 'w9',
      payload: [
        { name: { evil: true }, baseLayer: true },
        { name: 'Aerial', baseLayer: true },
      ],
    });
    await view.chooseOption('baseLayer', 'Aerial');
    expect(view.optionTexts('baseLayer')).toBe('Aerial');
    expect(view.q('[data-block-form="webmap91"]')).not.toBe(null);
  });

  describe('closing', () => {
    async function autoAdded() {
      await addMapBlock();
      await view.chooseOption('server', 'http://gis1');
      await view.chooseOption('map', 'coast');
      await view.answer({ ...sent()[0].request, id: 'w9' });
      await view.preview({ command: 'map_layers', blockId: 'w9', id: 'w9', payload: [] });
    }

    it('asks before removing the block it added by itself; Yes removes it and its map state', async () => {
      await autoAdded();
      await view.click(view.q('[data-testid="form-close"]'));
      const question = openQuestion();
      expect(question.text).toContain('Remove Block');
      expect(question.text).toContain('Closing the form without saving will remove the block. Proceed?');
      await view.click(question.yes);
      expect(sent().at(-1)).toEqual({ type: 'remove_block', request: 'w9' });
      expect(view.mapState().getMapIds()).not.toContain('w9');
      expect(view.q('[data-block-card="webmap91"]')).not.toBe(null);
    });

    it('No keeps the form open and the block in place', async () => {
      await autoAdded();
      await view.click(view.q('[data-testid="form-close"]'));
      await view.click(openQuestion().no);
      expect(sent().map((m) => m.type)).toEqual(['add_block']);
      expect(view.q('[data-block-form="webmap91"]')).not.toBe(null);
    });
  });
});

describe('map block form: typed coordinates', () => {
  it.each([
    ['a decimal comma', '12,5'],
    ['a word', 'abc'],
    ['an empty field', ''],
    ['two points', '1.2.3'],
    ['a number with a unit', '12m'],
    ['a decimal too long to be a number', '9'.repeat(310)],
  ])('refuse %s with a field message, and nothing is sent', async (_name, typed) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await editStored();
    await view.type(view.field('x'), typed);
    expect(helperTexts()).toEqual([COORD_MESSAGE]);
    await view.click(view.submitButton());
    expect(sent()).toEqual([]);
    expect(console.error).toHaveBeenCalledWith(
      'Form validation failed:',
      expect.objectContaining({ x: expect.anything() }),
    );
  });

  it('take a decimal, without blanks around it', async () => {
    await editStored();
    await view.type(view.field('x'), ' -1234.56 ');
    await view.type(view.field('y'), '.5');
    await view.click(view.submitButton());
    expect(sent()[0].request.coords).toEqual({ x: '-1234.56', y: '.5' });
  });

  it('show the message of a stored coordinate that is no decimal as the form opens', async () => {
    await editStored({ ...storedBlock, coords: { x: '12,5', y: 'NaN' } });
    expect(helperTexts()).toEqual([COORD_MESSAGE, COORD_MESSAGE]);
  });
});

describe('map block form: a stored block', () => {
  it('opens with the stored map, location and zoom', async () => {
    await editStored();
    expect(view.optionTexts('map')).toBe('hills');
    expect(coords()).toEqual(['10.000', '20.000']);
    expect(zoomShown()).toBe('5');
    expect(view.q('input[name="feature_info"]').checked).toBe(true);
    expect(sent()).toEqual([]);
    expect(view.mapState().getZoomSeries('w1')).toEqual([1000, 500, 200, 100, 50, 25, 10, 5, 2, 1]);
  });

  it.each([
    ['its server cannot be reached', {}],
    ['its server no longer lists it', { 'http://gis1': [{ name: 'coast', centre: { x: 1, y: 2, resolution: 5 } }] }],
  ])('keeps the stored map when %s, and saves a change of controls', async (_name, lists) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.stubGlobal('fetch', mapListFetch(lists));
    await editStored();
    expect(view.optionTexts('map')).toBe('hills!');
    expect(coords()).toEqual(['10.000', '20.000']);
    await view.click(view.q('input[name="scale"]'));
    await view.click(view.submitButton());
    expect(sent()).toEqual([
      { type: 'edit_block', request: expect.objectContaining({ id: 'w1', map: 'hills', scaleline: true }) },
    ]);
  });

  it('lets the author leave an unlisted stored map for one of the list', async () => {
    vi.stubGlobal('fetch', mapListFetch({ 'http://gis1': MAPS['http://gis1'].filter((m) => m.name !== 'hills') }));
    await editStored();
    await act(async () =>
      view.q('#muiselect_map').dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })),
    );
    const options = [...document.body.querySelectorAll('[role="option"]')].map((o) => o.textContent);
    expect(options).toEqual(['Select a map', 'coast', 'nocentre', 'hills!']);
    await view.click(document.body.querySelector('[role="option"][data-value="coast"]'));
    await settle(10);
    expect(view.optionTexts('map')).toBe('coast');
    expect(sent().at(-1)).toMatchObject({ type: 'edit_block', request: { id: 'w1', map: 'coast' } });
  });

  it('writes a picked location into the fields, also one west of Greenwich', async () => {
    await editStored();
    await view.click(pickButton());
    expect(view.sentToPreview).toHaveBeenCalledWith(
      { id: 'w1', pan: true, requestId: expect.any(String) },
      'pick_map_location',
    );
    expect(pickButton().dataset.active).toBe('true');
    await view.fromMap({ command: 'pick_map_location', id: 'w1', payload: [123.456, 789.1] });
    expect(coords()).toEqual(['123.46', '789.10']);
    await view.click(pickButton());
    await view.fromMap({ command: 'pick_map_location', id: 'w1', payload: [-123.456, -5] });
    expect(coords()).toEqual(['-123.46', '-5.00']);
    expect(view.submitButton().disabled).toBe(false);
  });

  it("zooms the preview's map with the slider and follows its reported resolution", async () => {
    await editStored();
    const plus = [...view.container.querySelectorAll('p')].find((p) => p.textContent === '+');
    await view.click(plus);
    expect(view.sentToPreview).toHaveBeenCalledWith({ id: 'w1', resolution: 10 }, 'resolution');
    await view.fromMap({ command: 'resolution', id: 'w1', payload: 200.0004 });
    expect(zoomShown()).toBe('2');
  });

  it('opens at the stored resolution after the preview reported another, and follows only later reports', async () => {
    view = await renderMapForms({ definition: { blocks: [storedBlock] } });
    await view.fromMap({ command: 'resolution', id: 'w1', payload: 200 });
    await view.run(({ view: v }) => v.openForEditing('w1'));
    expect(resolutionShown()).toBe('Resolution:25');
    expect(view.submitButton().disabled).toBe(true);
    // A report after opening counts, also one of the value reported before.
    await view.fromMap({ command: 'resolution', id: 'w1', payload: 200 });
    expect(resolutionShown()).toBe('Resolution:200');
    expect(view.submitButton().disabled).toBe(false);
    await view.click(view.submitButton());
    expect(sent().at(-1).request.resolution).toBe(200);
  });

  it('sends edit_block for another map and on Save Block, staying open', async () => {
    await editStored();
    await view.chooseOption('map', 'coast');
    await view.preview({ command: 'map_layers', blockId: 'w1', id: 'w1', payload: [] });
    await view.click(view.submitButton());
    expect(sent().map((m) => [m.type, m.request.id, m.request.map])).toEqual([
      ['edit_block', 'w1', 'coast'],
      ['edit_block', 'w1', 'coast'],
    ]);
    expect(view.closeSidebar).not.toHaveBeenCalled();
  });

  it('closes without asking while it holds no changes', async () => {
    await editStored();
    await view.click(view.q('[data-testid="form-close"]'));
    expect(openQuestion()).toBe(null);
    expect(view.q('[data-block-form="webmap91"]')).toBe(null);
    expect(sent()).toEqual([]);
  });

  it.each([
    ['a typed location', () => view.type(view.field('x'), '11')],
    ['a control', () => view.click(view.q('input[name="scale"]'))],
    ['a zoom step', () => view.click([...view.container.querySelectorAll('p')].find((p) => p.textContent === '+'))],
  ])('asks before losing %s; No keeps the form, Yes closes it', async (_name, change) => {
    await editStored();
    await change();
    await view.click(view.q('[data-testid="form-close"]'));
    const question = openQuestion();
    expect(question.text).toContain('Discard Changes');
    expect(question.text).toContain('You have unsaved changes. Close without saving?');
    await view.click(question.no);
    expect(view.q('[data-block-form="webmap91"]')).not.toBe(null);
    await view.click(view.q('[data-testid="form-close"]'));
    await view.click(openQuestion().yes);
    expect(view.q('[data-block-form="webmap91"]')).toBe(null);
    expect(view.closeSidebar).toHaveBeenCalled();
    expect(sent()).toEqual([]);
  });

  it("opens the interactions editor with the map's layers and zoom series", async () => {
    await editStored();
    await view.preview({
      command: 'map_layers',
      blockId: 'w1',
      id: 'w1',
      payload: [{ name: 'Aerial', baseLayer: true }],
    });
    await view.click(interactionsButton());
    expect(view.services.enterInteractions).toHaveBeenCalledWith(
      'w1',
      'w1',
      [{ name: 'Aerial', baseLayer: true }],
      [1000, 500, 200, 100, 50, 25, 10, 5, 2, 1],
    );
  });
});
