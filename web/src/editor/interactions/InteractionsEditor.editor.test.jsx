// @vitest-environment jsdom
// The interactions editor inside the whole editor: entered from a trigger
// indicator of the preview, building an interaction in the wizard, saving it
// into the page, and leaving without saving.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorPerTest } from '../testing/startEditor.jsx';
import { type } from '../testing/render.jsx';
import {
  answer,
  buttonByText,
  byTestId,
  choose,
  click,
  dialogGone,
  fromPreview,
  indicator,
  q,
  savedPage,
  sidebar,
  startOnPage,
  workspace,
} from './interactionsEditor.testutil.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 60000, hookTimeout: 30000 });

const start = editorPerTest({ beforeEach, afterEach, vi });

const MAP = 'map-1';
const storedAction = {
  name: 'Old tour',
  target: MAP,
  concurrent: false,
  steps: [
    {
      command: 'show-marker',
      params: { x: '5.00', y: '6.00' },
      meta: { markerId: 'marker-1', opacity: 1, colour: '#1976d2' },
    },
  ],
};
const otherMapAction = {
  name: 'Elsewhere',
  target: 'map-2',
  concurrent: false,
  steps: [{ command: 'zoom', params: { resolution: 10 }, meta: {} }],
};

function pageWith({ actions = {}, triggers = {} } = {}) {
  return {
    version: '1.0',
    locale: 'en-GB',
    theme: 'default',
    title: 'Harbour Walk',
    blocks: [
      { type: 'centred', id: 'b-text', content: '## Harbour' },
      {
        type: 'webmap91',
        id: MAP,
        map: 'coast',
        server: 'http://127.0.0.1:9/',
        resolution: 50,
        coords: { x: 0, y: 0 },
      },
    ],
    actions,
    triggers,
  };
}

// Opens the page and enters the editor from the heading's trigger indicator.
async function openEditor(page) {
  const session = await startOnPage(start, {
    page,
    mapIds: [MAP],
    anchors: [{ id: 'heading-h', label: 'Heading (Harbour)', tagName: 'h2', blockId: 'b-text' }],
  });
  await indicator(session.editor, { elementId: 'heading-h', webmapId: MAP, blockId: 'b-text' });
  return session;
}

describe('interactions editor', () => {
  it('builds a scroll interaction with a zoom and a layer step and saves it into the page', async () => {
    const { sent } = await openEditor(
      pageWith({
        actions: { 'action-1': otherMapAction },
        triggers: {
          'trigger-1': { action: 'action-1', name: 'Far', once: false, origin: 'heading-x', type: 'scroll' },
        },
      }),
    );
    expect(document.querySelector('#sidebar').dataset.open).toBe('true');
    expect(sidebar().textContent).toContain('Map Interactions');
    // The other map's interaction is that map's alone.
    expect(q('[data-interaction]')).toBeNull();
    expect(byTestId('interactions-save').disabled).toBe(true);

    await click(byTestId('interaction-add'));
    expect(sidebar().textContent).toContain('Add Interaction');
    expect(byTestId('wizard-next').disabled).toBe(true);
    await type(q('[data-testid="interaction-name-field"]'), 'Harbour tour');
    await click(byTestId('wizard-next'));
    // The only heading is taken by itself.
    expect(q('#interaction-trigger').textContent).toBe('Heading (Harbour)');
    await click(byTestId('wizard-next'));

    // Creating the action; its name must differ from every action of the page.
    await click(byTestId('action-create'));
    await type(q('[data-testid="action-name-field"]'), 'Elsewhere');
    await click(byTestId('action-name-save'));
    expect(sidebar().textContent).toContain('Action name already in use, please choose another name.');
    expect(byTestId('action-name-save').disabled).toBe(true);
    // Closing drops the typed name, after the question.
    await click(byTestId('action-name-editor-close'));
    expect(await answer('Yes')).toContain('Are you sure you want to discard changes?');
    await dialogGone();
    await click(byTestId('action-create'));
    await type(q('[data-testid="action-name-field"]'), 'Fly in');
    await click(byTestId('action-name-save'));
    expect(sidebar().textContent).toContain('No steps defined.');
    expect(byTestId('action-create').disabled).toBe(true);
    expect(byTestId('wizard-finish').disabled).toBe(true);

    // A zoom step starts from the middle of the 27700 series.
    await click(byTestId('step-add'));
    expect(sidebar().textContent).toContain('Create Step');
    expect(byTestId('wizard-finish').disabled).toBe(true);
    await choose('step-command', '[data-command="zoom"]');
    expect(sidebar().textContent).toContain('Set resolution');
    expect(sidebar().textContent).toContain('Resolution:25');
    await click(byTestId('step-save'));

    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="show-layer"]');
    await choose('step-layer', '[data-layer="Roads"]');
    await click(byTestId('step-save'));
    expect([...sidebar().querySelectorAll('[data-testid="step-params"]')].map((e) => e.textContent)).toEqual([
      'resolution: 25',
      'layer: Roads',
    ]);
    await click(q('[data-step="1"] button[aria-label="Move Up"]'));
    expect([...sidebar().querySelectorAll('[data-testid="step-params"]')].map((e) => e.textContent)).toEqual([
      'layer: Roads',
      'resolution: 25',
    ]);
    await click(byTestId('action-concurrent'));
    expect(byTestId('wizard-finish').disabled).toBe(false);
    await click(byTestId('wizard-finish'));

    // Back in the list: the new card, and the page marked unsaved.
    expect(sidebar().textContent).toContain('Harbour tour');
    expect(workspace().dataset.unsaved).toBe('true');
    expect(sent('set_interactions').at(-1).data.triggers['trigger-2']).toEqual({
      action: 'action-2',
      name: 'Harbour tour',
      once: false,
      origin: 'heading-h',
      type: 'scroll',
    });
    await click(byTestId('interactions-save'));

    const page = savedPage();
    expect(page.actions).toEqual({
      'action-1': otherMapAction,
      'action-2': {
        name: 'Fly in',
        target: MAP,
        concurrent: true,
        steps: [
          { command: 'show-layer', params: { layer: 'Roads' }, meta: {} },
          { command: 'zoom', params: { resolution: 25 }, meta: {} },
        ],
      },
    });
    expect(Object.keys(page.triggers)).toEqual(['trigger-1', 'trigger-2']);
    // Opened without a block form, the editor leaves with the sidebar.
    expect(document.querySelector('#sidebar').dataset.open).toBe('false');
  });

  it('asks before discarding unstored step edits, then puts back the markers it took away', async () => {
    const { sent } = await openEditor(
      pageWith({
        actions: { 'action-1': storedAction },
        triggers: { 'trigger-1': { action: 'action-1', name: 'Old', once: true, origin: 'heading-h', type: 'scroll' } },
      }),
    );
    const card = q('[data-interaction="trigger-1"]');
    expect(card.dataset.highlighted).toBe('true');
    await click(card.querySelector('button[aria-label="Edit"]'));
    expect(sidebar().textContent).toContain('Edit Interaction');
    await click(byTestId('wizard-next'));
    await click(byTestId('wizard-next'));
    expect(q('#interaction-action').textContent).toBe('Old tour');
    // Editing a show-marker step highlights its marker until the editor closes.
    await click(q('[data-step="0"] button[aria-label="Edit"]'));
    expect(sidebar().textContent).toContain('Edit Step');
    expect(sent('marker_highlight').map((m) => m.data)).toEqual([{ id: MAP, markerId: 'marker-1' }]);
    await click(byTestId('step-editor-close'));
    expect(sent('marker_unhighlight').map((m) => m.data)).toEqual([{ id: MAP, markerId: 'marker-1' }]);
    await click(q('[data-step="0"] button[aria-label="Delete"]'));
    expect(await answer('Yes')).toContain('Are you sure you want to delete step 1?');
    expect(sent('marker_remove').at(-1).data).toEqual({ id: MAP, markerId: 'marker-1' });
    // The step is gone from the wizard only: nothing the list would save.
    await click(byTestId('wizard-back'));
    await click(byTestId('wizard-back'));
    await click(byTestId('wizard-cancel'));
    expect(await answer('Yes')).toContain('You have unsaved changes. Close without saving?');
    expect(sent('marker_restore').at(-1).data).toEqual({
      id: MAP,
      markers: [{ markerId: 'marker-1', colour: '#1976d2', opacity: 1, x: '5.00', y: '6.00' }],
    });
    expect(sidebar().textContent).toContain('Map Interactions');
    expect(byTestId('interactions-save').disabled).toBe(true);
  });

  it('deletes an interaction; Back then asks as the close does, and leaves without saving, restoring the preview', async () => {
    const { sent } = await openEditor(
      pageWith({
        actions: { 'action-1': storedAction },
        triggers: {
          'trigger-1': { action: 'action-1', name: 'Old', once: false, origin: 'heading-h', type: 'scroll' },
        },
      }),
    );
    await click(q('[data-interaction="trigger-1"] button[aria-label="Delete"]'));
    expect(await answer('Yes')).toContain('Are you sure you want to delete the interaction "Old"?');
    expect(sent('marker_remove').at(-1).data).toEqual({ id: MAP, markerId: 'marker-1' });
    expect(q('[data-interaction]')).toBeNull();
    expect(sidebar().textContent).toContain('No interactions');
    expect(byTestId('interactions-save').disabled).toBe(false);

    // The title bar's close asks; No keeps the editor.
    await click(q('[data-form-title-bar] button[aria-label="Close"]'));
    expect(await answer('No')).toContain('Discard Changes');
    expect(sidebar().textContent).toContain('Map Interactions');
    await dialogGone();

    // Back asks the same; Yes leaves without saving.
    await click(byTestId('interactions-back'));
    expect(await answer('Yes')).toContain('You have unsaved changes. Close without saving?');
    await dialogGone();
    expect(sidebar().textContent).not.toContain('Map Interactions');
    expect(Object.keys(sent('set_interactions').at(-1).data.triggers)).toEqual(['trigger-1']);
    expect(savedPage().triggers).toEqual({
      'trigger-1': { action: 'action-1', name: 'Old', once: false, origin: 'heading-h', type: 'scroll' },
    });
  });

  it("picks marker and pan locations on the preview's map", async () => {
    const { sent, fromMap } = await openEditor(pageWith());
    await click(byTestId('interaction-add'));
    await type(q('[data-testid="interaction-name-field"]'), 'Markers');
    await click(byTestId('wizard-next'));
    await click(byTestId('wizard-next'));
    await click(byTestId('action-create'));
    await type(q('[data-testid="action-name-field"]'), 'Show it');
    await click(byTestId('action-name-save'));

    // Two picks in a new show-marker step move one ghost marker.
    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="show-marker"]');
    expect(sidebar().textContent).toContain(
      "Modified markers are 'ghosted' in preview but display normally on published pages.",
    );
    await click(byTestId('pick-location'));
    await fromMap({ command: 'pick_marker_location', id: MAP, markerId: 'marker-1', payload: [123.456, 789.1] });
    await click(byTestId('pick-location'));
    await fromMap({ command: 'pick_marker_location', id: MAP, markerId: 'marker-1', payload: [-10, 4] });
    const markerPick = { id: MAP, markerId: 'marker-1', options: { colour: '#1976d2', opacity: 1 }, pan: false };
    expect(sent('pick_marker_location').map((m) => m.data)).toEqual([
      { ...markerPick, requestId: expect.any(String) },
      { ...markerPick, requestId: expect.any(String) },
    ]);
    expect(
      [...sidebar().querySelectorAll('input')].filter((i) => i.name === 'x' || i.name === 'y').map((i) => i.value),
    ).toEqual(['-10.00', '4.00']);
    // Closing without saving asks, then takes the ghost away.
    await click(byTestId('step-editor-close'));
    expect(await answer('Yes')).toContain('Are you sure you want to discard changes?');
    expect(sent('marker_remove').map((m) => m.data)).toEqual([{ id: MAP, markerId: 'marker-1' }]);
    await dialogGone();

    // A pan pick whose coordinates add up to less than zero is still a pick;
    // the preview's answer for a map it does not hold is none.
    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="pan"]');
    await click(byTestId('pick-location'));
    expect(sent('pick_map_location').at(-1).data).toEqual({ id: MAP, pan: true, requestId: expect.any(String) });
    await fromMap({ command: 'pick_map_location', id: MAP, noMap: true });
    expect(q('input[name="x"]').value).toBe('');
    await click(byTestId('pick-location'));
    await fromMap({ command: 'pick_map_location', id: MAP, payload: [-5000.5, -10] });
    expect([q('input[name="x"]').value, q('input[name="y"]').value]).toEqual(['-5000.50', '-10.00']);
    await click(byTestId('step-save'));
    expect(q('[data-testid="step-params"]').textContent).toBe('x: -5000.50, y: -10.00');

    // Saving a show-marker step keeps its ghost in the preview.
    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="show-marker"]');
    await click(byTestId('pick-location'));
    await fromMap({ command: 'pick_marker_location', id: MAP, markerId: 'marker-1', payload: [1, 2] });
    await click(byTestId('step-save'));
    expect(sent('marker_remove')).toHaveLength(1);
    await click(byTestId('wizard-finish'));
    await click(byTestId('interactions-save'));
    expect(savedPage().actions['action-1'].steps[1]).toEqual({
      command: 'show-marker',
      params: { x: '1.00', y: '2.00' },
      meta: { markerId: 'marker-1', opacity: 1, colour: '#1976d2' },
    });
  });

  it('asks before Add Block drops step edits the wizard has not stored, then puts the preview back', async () => {
    const page = pageWith({
      actions: { 'action-1': storedAction },
      triggers: {
        'trigger-1': { action: 'action-1', name: 'Old', once: false, origin: 'heading-h', type: 'scroll' },
      },
    });
    const { sent } = await openEditor(page);
    await click(q('[data-interaction="trigger-1"] button[aria-label="Edit"]'));
    await click(byTestId('wizard-next'));
    await click(byTestId('wizard-next'));
    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="zoom"]');
    await click(byTestId('step-save'));
    // The preview runs the action as the wizard holds it.
    expect(sent('set_interactions').at(-1).data.actions['action-1'].steps).toHaveLength(2);
    await click(document.querySelector('#toolbar button[aria-label="Add Block"]'));
    expect(await answer('No')).toContain('Discard Interaction Changes');
    expect(sidebar().textContent).toContain('Edit Interaction');
    await dialogGone();
    await click(document.querySelector('#toolbar button[aria-label="Add Block"]'));
    await answer('Yes');
    expect(sidebar().querySelector('[data-block-card="banner"]')).toBeTruthy();
    expect(sent('set_interactions').at(-1).data).toEqual({
      actions: page.actions,
      triggers: page.triggers,
      authored: true,
    });
  });

  it("opens from the map form's Interactions button and brings the form back after a save", async () => {
    const { editor } = await openEditor(
      pageWith({
        actions: { 'action-1': storedAction },
        triggers: {
          'trigger-1': { action: 'action-1', name: 'Old', once: false, origin: 'heading-h', type: 'scroll' },
        },
      }),
    );
    await click(byTestId('interactions-back'));
    await fromPreview(editor.root, { command: 'fetch_block', id: MAP });
    const interactionsButton = () => buttonByText('Interactions');
    const formShown = () => {
      for (let e = q('form[data-block-form]'); e && e !== sidebar(); e = e.parentElement) {
        if (getComputedStyle(e).display === 'none') return false;
      }
      return true;
    };
    expect(interactionsButton().disabled).toBe(false);
    expect(byTestId('form-submit').disabled).toBe(true);
    await click(interactionsButton());
    expect(sidebar().textContent).toContain('Map Interactions');
    expect(formShown()).toBe(false);

    await click(q('[data-interaction="trigger-1"] button[aria-label="Delete"]'));
    await answer('Yes');
    await click(byTestId('interactions-save'));
    expect(savedPage().triggers).toEqual({});
    // The form shows again, holding the saved interactions as a change to submit.
    expect(formShown()).toBe(true);
    expect(document.querySelector('#sidebar').dataset.open).toBe('true');
    expect(byTestId('form-submit').disabled).toBe(false);
  });
});
