// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { openQuestion } from '../../editor/blocks/blockView.testutil.jsx';
import { mapListFetch, renderMapForms } from '../../editor/maps/mapForms.testutil.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 60000, hookTimeout: 60000 });

let view;
beforeEach(() => {
  vi.stubGlobal('fetch', mapListFetch());
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(async () => {
  await view?.unmount();
  view = null;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const sent = () => view.services.sendToModel.mock.calls.map(([message]) => message);
const text = (name) => view.q(`textarea[name="${name}"]`);
const coords = () => [view.field('x').value, view.field('y').value];
const COORD_MESSAGE = 'Enter a decimal number';
const resolutionShown = () =>
  [...view.container.querySelectorAll('.MuiTypography-caption')].find((el) => el.textContent.startsWith('Resolution'))
    ?.textContent;
const helperTexts = () => [...view.container.querySelectorAll('.MuiFormHelperText-root')].map((el) => el.textContent);

async function addSideText(services) {
  view = await renderMapForms({ services });
  await view.click(view.q('[data-block-card="sidetext"]'));
}

async function editStored(block) {
  view = await renderMapForms({ definition: { blocks: [block] } });
  await view.run(({ view: v }) => v.openForEditing(block.id));
}

// A new side text whose map the form has added, as the model answered it.
async function autoAddedMap() {
  await addSideText();
  await view.chooseOption('feature_type', 'webmap91');
  await view.chooseOption('server', 'http://gis1');
  await view.chooseOption('map', 'coast');
  const request = sent()[0].request;
  const stored = {
    ...request,
    id: 's9',
    feature: { ...request.feature, content: { ...request.feature.content, id: 'm9' } },
  };
  await view.answer(stored);
  await view.preview({ command: 'map_layers', blockId: 's9', id: 'm9', payload: [] });
  return stored;
}

const storedMap = {
  type: 'sidetext',
  id: 's1',
  feature: {
    type: 'webmap91',
    sticky: true,
    content: {
      baseLayer: '',
      coords: { x: 12.5, y: -3 },
      id: 'm1',
      map: 'hills',
      server: 'http://gis1',
      resolution: 10,
      controls: ['featureinformation', 'scaleline'],
    },
  },
  narrative: { content: 'Beside the map' },
};

describe('side-text form: text and image features', () => {
  it('adds a text feature as add_block and closes the sidebar', async () => {
    await addSideText();
    expect(view.q('form').textContent).toContain('Side text');
    await view.type(text('narrative'), 'The story');
    await view.type(text('feature'), 'The aside');
    await view.chooseOption('type', 'sidetext-right');
    await view.click(view.submitButton());
    expect(sent()).toEqual([
      {
        type: 'add_block',
        request: {
          type: 'sidetext-right',
          feature: { content: 'The aside', sticky: true, type: 'text' },
          narrative: { content: 'The story' },
        },
      },
    ]);
    expect(view.closeSidebar).toHaveBeenCalled();
  });

  it('asks for narrative and feature text with the text feature, and for a picture with the image feature', async () => {
    await addSideText();
    await view.type(text('narrative'), ' ');
    await view.type(text('feature'), 'x');
    await view.type(text('feature'), '  ');
    expect(helperTexts()).toEqual(
      expect.arrayContaining(['Please provide narrative text', 'Please provide feature content']),
    );
    await view.chooseOption('feature_type', 'image');
    expect(helperTexts()).not.toContain('Please provide narrative text');
    await view.submit();
    expect(sent()).toEqual([]);
    expect(helperTexts()).toContain('Please select an image');
  });

  it('adds a chosen picture with its address, the narrative may stay empty', async () => {
    const browseFile = vi.fn(async () => '/pics/sea.png');
    await addSideText({ browseFile });
    await view.chooseOption('feature_type', 'image');
    expect(view.q('[data-testid="select-file"]').textContent).toBe('Select Image');
    await view.click(view.q('[data-testid="select-file"]'));
    expect(browseFile).toHaveBeenCalledWith('Select Image', [{ name: 'Images', extensions: ['jpg', 'png', 'webp'] }]);
    expect(view.q('[data-testid="select-file"]').textContent).toBe('sea.png');
    await view.click(view.submitButton());
    expect(sent()[0]).toEqual({
      type: 'add_block',
      request: {
        type: 'sidetext',
        feature: {
          content: '',
          sticky: true,
          type: 'image',
          filepath: '/pics/sea.png',
          src: `http://127.0.0.1:9/media/${encodeURIComponent('/pics/sea.png')}`,
        },
        narrative: { content: '' },
      },
    });
  });
});

describe('side-text form: map feature', () => {
  it('adds the block once a map is chosen and edits the same block for the next map', async () => {
    await autoAddedMap();
    expect(sent()[0]).toMatchObject({
      type: 'add_block',
      request: {
        type: 'sidetext',
        feature: {
          type: 'webmap91',
          content: { id: '', map: 'coast', coords: { x: 1000, y: 2000.5 }, resolution: 50 },
        },
      },
    });
    expect(view.closeSidebar).not.toHaveBeenCalled();
    await view.chooseOption('map', 'hills');
    expect(coords()).toEqual(['-5000.25', '7000.00']);
    expect(sent()[1]).toMatchObject({
      type: 'edit_block',
      request: { id: 's9', feature: { content: { id: 'm9', map: 'hills' } } },
    });
  });

  it('submits the map chosen while the first automatic submit was pending once that one ends', async () => {
    await addSideText();
    await view.chooseOption('feature_type', 'webmap91');
    await view.chooseOption('server', 'http://gis1');
    await view.chooseOption('map', 'coast');
    await view.chooseOption('map', 'hills');
    const request = sent()[0].request;
    await view.answer({
      ...request,
      id: 's9',
      feature: { ...request.feature, content: { ...request.feature.content, id: 'm9' } },
    });
    expect(sent()).toHaveLength(1);
    await view.preview({ command: 'map_layers', blockId: 's9', id: 'm9', payload: [] });
    expect(
      sent().map((m) => [m.type, m.request.id, m.request.feature.content.id, m.request.feature.content.map]),
    ).toEqual([
      ['add_block', undefined, '', 'coast'],
      ['edit_block', 's9', 'm9', 'hills'],
    ]);
  });

  it('removes the block it added when the author turns to a text feature; a later submit adds anew', async () => {
    await autoAddedMap();
    await view.chooseOption('feature_type', 'text');
    expect(sent().at(-1)).toEqual({ type: 'remove_block', request: 's9' });
    expect(view.mapState().getMapIds()).not.toContain('m9');
    await view.type(text('narrative'), 'Words');
    await view.type(text('feature'), 'Aside');
    await view.click(view.submitButton());
    expect(sent().at(-1)).toEqual({
      type: 'add_block',
      request: {
        type: 'sidetext',
        feature: { content: 'Aside', sticky: true, type: 'text' },
        narrative: { content: 'Words' },
      },
    });
  });

  it('asks before closing a map side text it added; Yes removes the block', async () => {
    await autoAddedMap();
    await view.click(view.q('[data-testid="form-close"]'));
    const question = openQuestion();
    expect(question.text).toContain('Closing the form without saving will remove the block. Proceed?');
    await view.click(question.yes);
    expect(sent().at(-1)).toEqual({ type: 'remove_block', request: 's9' });
    expect(view.mapState().getMapIds()).not.toContain('m9');
  });

  it('keeps a new server out: no map list and no submit', async () => {
    await addSideText();
    await view.chooseOption('feature_type', 'webmap91');
    await view.chooseOption('server', 'http://gis3');
    expect(view.optionTexts('map')).toBe('New server requires Folvaren restart');
    expect(view.submitButton().disabled).toBe(true);
  });
});

describe('side-text form: a stored map', () => {
  it('opens with the stored map, location, zoom and controls', async () => {
    await editStored(storedMap);
    expect(view.optionTexts('map')).toBe('hills');
    expect(coords()).toEqual(['12.5', '-3']);
    expect(view.q('input[name="feature_info"]').checked).toBe(true);
    expect(view.q('input[name="layer_switch"]').checked).toBe(false);
    expect(view.q('input[name="scale"]').checked).toBe(true);
    expect(sent()).toEqual([]);
  });

  it('opens at the stored resolution after the preview reported another, and follows only later reports', async () => {
    view = await renderMapForms({ definition: { blocks: [storedMap] } });
    await view.fromMap({ command: 'resolution', id: 'm1', payload: 200 });
    await view.run(({ view: v }) => v.openForEditing('s1'));
    expect(resolutionShown()).toBe('Resolution:10');
    await view.fromMap({ command: 'resolution', id: 'm1', payload: 200 });
    expect(resolutionShown()).toBe('Resolution:200');
    await view.click(view.submitButton());
    expect(sent().at(-1).request.feature.content.resolution).toBe(200);
  });

  it('refuses a typed coordinate that is no decimal, and saves a decimal as a number', async () => {
    await editStored(storedMap);
    await view.type(view.field('x'), '12,5');
    await view.type(view.field('y'), '');
    expect(helperTexts()).toEqual([COORD_MESSAGE, COORD_MESSAGE]);
    await view.click(view.submitButton());
    expect(sent()).toEqual([]);
    // Decimal digits enough to read as Infinity.
    await view.type(view.field('x'), '9'.repeat(310));
    await view.type(view.field('y'), '1');
    expect(helperTexts()).toEqual([COORD_MESSAGE]);
    await view.click(view.submitButton());
    expect(sent()).toEqual([]);
    await view.type(view.field('x'), '12.75');
    await view.type(view.field('y'), '-0.5');
    await view.click(view.submitButton());
    expect(sent()[0].request.feature.content.coords).toEqual({ x: 12.75, y: -0.5 });
  });

  it('shows and keeps the stored map while its server cannot be reached', async () => {
    vi.stubGlobal('fetch', mapListFetch({}));
    await editStored(storedMap);
    expect(view.optionTexts('map')).toBe('hills!');
    await view.click(view.q('input[name="layer_switch"]'));
    await view.click(view.submitButton());
    expect(sent()[0].request.feature.content).toMatchObject({ map: 'hills', layerswitcher: true });
  });

  it('is not removed when switched to a text feature; Save changes it in place', async () => {
    await editStored(storedMap);
    await view.chooseOption('feature_type', 'text');
    await view.type(text('feature'), 'Now words');
    expect(sent()).toEqual([]);
    await view.click(view.submitButton());
    expect(sent()).toEqual([
      {
        type: 'edit_block',
        request: {
          type: 'sidetext',
          feature: { content: 'Now words', sticky: true, type: 'text' },
          id: 's1',
          narrative: { content: 'Beside the map' },
        },
      },
    ]);
  });

  it('keeps a typed location when the author turns to text and back to the map', async () => {
    await editStored(storedMap);
    await view.chooseOption('map', 'coast');
    expect(coords()).toEqual(['1000.00', '2000.50']);
    await view.type(view.field('x'), '5');
    await view.chooseOption('feature_type', 'text');
    await view.chooseOption('feature_type', 'webmap91');
    expect(coords()).toEqual(['5', '2000.50']);
  });

  it('saves the control booleans in place of the stored list', async () => {
    await editStored(storedMap);
    await view.click(view.q('input[name="layer_switch"]'));
    await view.click(view.submitButton());
    expect(sent()[0].request.feature.content).toEqual({
      baseLayer: '',
      coords: { x: 12.5, y: -3 },
      id: 'm1',
      map: 'hills',
      server: 'http://gis1',
      resolution: 10,
      featureinformation: true,
      layerswitcher: true,
      popup: true,
      scaleline: true,
    });
  });

  it('asks to discard unsaved changes on close', async () => {
    await editStored(storedMap);
    await view.type(text('narrative'), 'Changed');
    await view.click(view.q('[data-testid="form-close"]'));
    expect(openQuestion().text).toContain('You have unsaved changes. Close without saving?');
  });
});
