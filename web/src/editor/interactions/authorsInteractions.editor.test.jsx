// @vitest-environment jsdom
// The interactions editor keeps exactly what the author made: two maps with
// triggers in one text block, each map's interactions listed, saved and
// deleted on their own; questions before edits are dropped; the preview, the
// model and the page left holding the same interactions; picks and zooms
// going only to the editor that asked for them.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorPerTest } from '../testing/startEditor.jsx';
import { realModelAnswers } from '../testing/modelAnswers.js';
import { type } from '../testing/render.jsx';
import {
  answer,
  byTestId,
  buttonByText,
  choose,
  click,
  dialogGone,
  fromPreview,
  indicator,
  listedIds,
  q,
  savedPage,
  sidebar,
  sidebarOpen,
} from './interactionsEditor.testutil.jsx';
import {
  MAP_A,
  MAP_B,
  TEXT,
  deleteListed,
  editListed,
  formField,
  harbour,
  harbourAction,
  lighthouse,
  lighthouseAction,
  lighthouseTrigger,
  newInteraction,
  openStory,
  pierAction,
  stepEditor,
  stepField,
  storyPage,
  trigger,
  typeStep,
  until,
} from './storyPage.testutil.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 90000, hookTimeout: 30000 });

const start = editorPerTest({ beforeEach, afterEach, vi });
const open = (page, options) => openStory(start, page, options);

describe("each map's interactions", () => {
  it('are listed for their own map only, and an unchanged Finish changes nothing', async () => {
    const { editor } = await open();
    await indicator(editor, harbour);
    // The lost trigger belongs to no map: it shows with each, to be mended or deleted.
    expect(listedIds()).toEqual(['trigger-1', 'trigger-3']);
    await click(byTestId('interactions-back'));
    await indicator(editor, lighthouse);
    expect(listedIds()).toEqual(['trigger-2', 'trigger-3']);

    // An action read without `concurrent` is the same action after Finish.
    await editListed('trigger-2');
    expect(q('#interaction-action').textContent).toBe('Lighthouse view');
    await click(byTestId('wizard-finish'));
    expect(byTestId('interactions-save').disabled).toBe(true);
    await click(byTestId('interactions-back'));
    expect(savedPage().actions['action-2']).toEqual(lighthouseAction);
  });

  it('saves deletions, and gives a new action and trigger ids the page never held', async () => {
    const { editor } = await open();
    await indicator(editor, harbour);
    await deleteListed('trigger-3');
    await deleteListed('trigger-1');
    await newInteraction('Pier', 'h-pier', 'Pier view');
    await typeStep('pan', '7.00', '8.00');
    await click(byTestId('step-save'));
    await click(byTestId('wizard-finish'));
    await click(byTestId('interactions-save'));

    const page = savedPage();
    expect(page.triggers).toEqual({
      'trigger-2': lighthouseTrigger,
      'trigger-4': trigger('action-4', 'Pier', 'h-pier'),
    });
    expect(page.actions).toEqual({ 'action-2': lighthouseAction, 'action-4': pierAction });
  });

  it('ask before a trigger indicator drops unsaved edits, and take the ghost marker away', async () => {
    const { editor, sent, fromMap } = await open();
    await indicator(editor, harbour);
    await deleteListed('trigger-1');
    await indicator(editor, lighthouse);
    expect(await answer('No')).toContain('You have unsaved changes. Close without saving?');
    await dialogGone();
    expect(listedIds()).toEqual(['trigger-3']);
    await indicator(editor, lighthouse);
    await answer('Yes');
    await dialogGone();
    expect(listedIds()).toEqual(['trigger-2', 'trigger-3']);

    // A wizard holding a picked marker that no step keeps yet.
    await newInteraction('Beacon', 'h-pier', 'Beacon view');
    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="show-marker"]');
    await click(byTestId('pick-location'));
    await fromMap({ command: 'pick_marker_location', id: MAP_B, markerId: 'marker-1', payload: [1, 2] });
    await indicator(editor, harbour);
    await answer('Yes');
    await dialogGone();
    expect(sent('marker_remove').map((m) => m.data)).toEqual([
      { id: MAP_A, markerId: 'marker-1' },
      { id: MAP_B, markerId: 'marker-1' },
    ]);
    // The marker of the deleted interaction came back with the page's interactions.
    expect(sent('marker_restore').map((m) => m.data)).toEqual([
      { id: MAP_A, markers: [{ markerId: 'marker-1', colour: '#1976d2', opacity: 1, x: '5.00', y: '6.00' }] },
    ]);
    expect(listedIds()).toEqual(['trigger-1', 'trigger-3']);
    expect(savedPage().triggers).toEqual(storyPage().triggers);
  });
});

describe('removing a map block', () => {
  it("takes its interactions out of the editor's page, the model and the preview", async () => {
    const model = realModelAnswers();
    const { editor, sent } = await open(storyPage(), { answer: model });
    // Saved first: the model opened the page with trigger-2.
    await indicator(editor, lighthouse);
    await deleteListed('trigger-2');
    await click(byTestId('interactions-save'));

    await fromPreview(editor.root, { command: 'remove_block', id: MAP_A });
    await answer('Yes');
    await until(() => savedPage().blocks.length === 2);
    const interactionsOf = (def) => ({ actions: def.actions, triggers: def.triggers });
    expect(interactionsOf(savedPage())).toEqual({ actions: {}, triggers: {} });
    const removal = model.received.find((m) => m.type === 'remove_block').response;
    expect(interactionsOf(removal.def)).toEqual({ actions: {}, triggers: {} });
    await until(() => sent('set_interactions').at(-1)?.data?.def);
    expect(sent('set_interactions').at(-1).data.data).toEqual({ actions: {}, triggers: {} });
  });
});

describe('the step editor', () => {
  it('belongs to its action: choosing another one closes it, after the question', async () => {
    const { editor } = await open(storyPage({ actions: { 'action-5': pierAction } }));
    await indicator(editor, harbour);
    await editListed('trigger-1');
    await typeStep('pan', '1', '2');
    await choose('interaction-action', '[data-action="action-5"]');
    expect(await answer('No')).toContain('Are you sure you want to discard changes?');
    await dialogGone();
    expect(stepEditor()).toBeTruthy();
    expect(q('#interaction-action').textContent).toBe('Harbour view');

    await choose('interaction-action', '[data-action="action-5"]');
    await answer('Yes');
    await dialogGone();
    expect(stepEditor()).toBeNull();
    expect(q('[data-testid="step-params"]').textContent).toBe('x: 7.00, y: 8.00');
    await click(byTestId('wizard-finish'));
    await click(byTestId('interactions-save'));
    expect(savedPage().actions).toMatchObject({ 'action-1': harbourAction, 'action-5': pierAction });
    expect(savedPage().triggers['trigger-1'].action).toBe('action-5');
  });

  it('gives a show-marker step its own marker id also when its location is typed', async () => {
    const { editor } = await open();
    await indicator(editor, harbour);
    await newInteraction('Beacons', 'h-pier', 'Beacons');
    for (const [x, y] of [
      ['1', '2'],
      ['3', '4'],
    ]) {
      await typeStep('show-marker', x, y);
      await click(byTestId('step-save'));
    }
    await click(byTestId('wizard-finish'));
    await click(byTestId('interactions-save'));
    const saved = Object.values(savedPage().actions).find((action) => action.name === 'Beacons');
    expect(saved.steps.map((step) => step.meta.markerId)).toEqual(['marker-2', 'marker-3']);
  });

  it('counts a show-marker step stored without a marker id as changed only once the author changes it', async () => {
    // As an older or hand-written page holds it.
    const older = { command: 'show-marker', params: { x: '5.00', y: '6.00' } };
    const page = storyPage({ actions: { 'action-1': { ...harbourAction, steps: [older] } } });
    const { editor } = await open(page, { answer: realModelAnswers() });
    await indicator(editor, harbour);
    await editListed('trigger-1');
    const editStep = () => click(q('[data-step="0"] button[aria-label="Edit"]'));
    await editStep();
    expect(byTestId('step-save').disabled).toBe(true);
    // Another command and back again is no change either.
    await choose('step-command', '[data-command="pan"]');
    await choose('step-command', '[data-command="show-marker"]');
    expect(byTestId('step-save').disabled).toBe(true);
    await click(byTestId('step-editor-close'));
    expect(document.querySelector('[role="dialog"]')).toBeNull();
    expect(stepEditor()).toBeNull();
    await click(byTestId('wizard-finish'));
    expect(byTestId('interactions-save').disabled).toBe(true);

    // Changed, it is saved with a marker id of its own.
    await editListed('trigger-1');
    await editStep();
    await type(stepField('x'), '7');
    await click(byTestId('step-save'));
    await click(byTestId('wizard-finish'));
    await click(byTestId('interactions-save'));
    expect(savedPage().actions['action-1'].steps).toEqual([
      {
        command: 'show-marker',
        params: { x: '7', y: '6.00' },
        meta: { markerId: expect.stringMatching(/^marker-\d+$/), opacity: 1, colour: '#1976d2' },
      },
    ]);
  });

  it.each([
    ['a new show-marker step', () => click(byTestId('step-add')), 'show-marker', 'marker-2'],
    ['a stored show-marker step', () => click(q('[data-step="0"] button[aria-label="Edit"]')), null, 'marker-1'],
  ])('takes the ghost of %s away when it is saved as another command', async (_name, openStep, command, ghost) => {
    const { editor, sent, fromMap } = await open(storyPage(), { answer: realModelAnswers() });
    await indicator(editor, harbour);
    await editListed('trigger-1');
    await openStep();
    if (command) await choose('step-command', `[data-command="${command}"]`);
    await click(byTestId('pick-location'));
    await fromMap({ command: 'pick_marker_location', id: MAP_A, markerId: ghost, payload: [3, 4] });
    await choose('step-command', '[data-command="pan"]');
    await type(stepField('x'), '1');
    await type(stepField('y'), '2');
    expect(sent('marker_remove')).toEqual([]);
    await click(byTestId('step-save'));
    expect(sent('marker_remove').map((m) => m.data)).toEqual([{ id: MAP_A, markerId: ghost }]);
  });

  it('goes with its ghost and its highlight however it is left, asking first when it holds changes', async () => {
    const { editor, sent, fromMap } = await open();
    await indicator(editor, harbour);
    await editListed('trigger-1');
    await click(q('[data-step="0"] button[aria-label="Edit"]'));
    await click(byTestId('pick-location'));
    await fromMap({ command: 'pick_marker_location', id: MAP_A, markerId: 'marker-1', payload: [9, 9] });
    expect([stepField('x').value, stepField('y').value]).toEqual(['9.00', '9.00']);

    // The name editor takes the step editor's place.
    await click(byTestId('action-edit'));
    expect(await answer('Yes')).toContain('Are you sure you want to discard changes?');
    await dialogGone();
    expect(byTestId('action-name-editor')).toBeTruthy();
    const toMarker1 = { id: MAP_A, markerId: 'marker-1' };
    expect(sent('marker_unhighlight').map((m) => m.data)).toEqual([toMarker1]);
    expect(sent('marker_remove').map((m) => m.data)).toEqual([toMarker1]);
    // The moved marker goes back where its step puts it.
    expect(sent('marker_restore').map((m) => m.data)).toEqual([
      { id: MAP_A, markers: [{ markerId: 'marker-1', colour: '#1976d2', opacity: 1, x: '5.00', y: '6.00' }] },
    ]);
    await click(byTestId('action-name-editor-close'));

    // The wizard's Back asks too.
    await typeStep('pan', '1', '2');
    await click(byTestId('wizard-back'));
    await answer('No');
    await dialogGone();
    expect(stepEditor()).toBeTruthy();
    await click(byTestId('wizard-back'));
    await answer('Yes');
    await dialogGone();
    expect(q('[data-wizard-step]').dataset.wizardStep).toBe('Trigger');

    // And the title bar's close, with the wizard's own question.
    await click(byTestId('wizard-next'));
    await typeStep('pan', '1', '2');
    await click(q('[data-form-title-bar] button[aria-label="Close"]'));
    expect(await answer('Yes')).toContain('You have unsaved changes. Close without saving?');
    await dialogGone();
    expect(listedIds()).toEqual(['trigger-1', 'trigger-3']);
    expect(byTestId('interactions-save').disabled).toBe(true);
  });
});

describe('typed step coordinates', () => {
  const DECIMAL = 'Enter a decimal number';
  const messageUnder = (name) =>
    stepField(name).closest('.MuiFormControl-root').querySelector('.MuiFormHelperText-root')?.textContent ?? null;
  // Types a field's text; an empty one is typed over a digit, as the author clears it.
  async function fill(name, text) {
    if (text === '') await type(stepField(name), '0');
    await type(stepField(name), text);
  }

  it.each([
    ['pan', '12,5', '3', [DECIMAL, null], null],
    ['pan', 'abc', '', [DECIMAL, null], null],
    ['show-marker', '1', '1e3', [null, DECIMAL], null],
    ['show-marker', 'NaN', 'Infinity', [DECIMAL, DECIMAL], null],
    ['pan', '3', `-${'9'.repeat(310)}.5`, [null, DECIMAL], null],
    ['pan', '', '', [null, null], { x: '', y: '' }],
    ['show-marker', ' -12.5 ', '.5', [null, null], { x: '-12.5', y: '.5' }],
  ])('of a %s step typed as %j, %j: a decimal or nothing', async (command, x, y, messages, saved) => {
    const { editor } = await open(storyPage(), { answer: realModelAnswers() });
    await indicator(editor, harbour);
    await newInteraction('Pier', 'h-pier', 'Pier view');
    await click(byTestId('step-add'));
    await choose('step-command', `[data-command="${command}"]`);
    await fill('x', x);
    await fill('y', y);
    expect([messageUnder('x'), messageUnder('y')]).toEqual(messages);
    expect(byTestId('step-save').disabled).toBe(saved === null);
    if (saved === null) return;
    await click(byTestId('step-save'));
    await click(byTestId('wizard-finish'));
    await click(byTestId('interactions-save'));
    const action = Object.values(savedPage().actions).find((candidate) => candidate.name === 'Pier view');
    expect(action.steps[0].params).toEqual(saved);
  });

  it('shows the message for a stored step that holds no decimal, and saves it once mended', async () => {
    const typo = { command: 'pan', params: { x: '12,5', y: '6' }, meta: {} };
    const page = storyPage({ actions: { 'action-1': { ...harbourAction, steps: [typo] } } });
    const { editor } = await open(page);
    await indicator(editor, harbour);
    await editListed('trigger-1');
    await click(q('[data-step="0"] button[aria-label="Edit"]'));
    expect([messageUnder('x'), messageUnder('y')]).toEqual([DECIMAL, null]);
    expect(byTestId('step-save').disabled).toBe(true);
    await type(stepField('x'), '12.5');
    expect(messageUnder('x')).toBeNull();
    await click(byTestId('step-save'));
    expect(q('[data-testid="step-params"]').textContent).toBe('x: 12.5, y: 6');
  });
});

describe('leaving the wizard or the editor', () => {
  it('Cancel puts the preview back to the working copy, its markers included', async () => {
    const { editor, sent, fromMap } = await open();
    await indicator(editor, harbour);
    await editListed('trigger-1');
    await click(q('[data-step="0"] button[aria-label="Delete"]'));
    await answer('Yes');
    await dialogGone();
    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="show-marker"]');
    await click(byTestId('pick-location'));
    await fromMap({ command: 'pick_marker_location', id: MAP_A, markerId: 'marker-2', payload: [1, 2] });
    await click(byTestId('step-save'));
    expect(
      sent('set_interactions')
        .at(-1)
        .data.actions['action-1'].steps.map((step) => step.meta.markerId),
    ).toEqual(['marker-2']);

    await click(byTestId('wizard-back'));
    await click(byTestId('wizard-back'));
    await click(byTestId('wizard-cancel'));
    await answer('Yes');
    await dialogGone();
    expect(sent('set_interactions').at(-1).data).toEqual({
      actions: storyPage().actions,
      triggers: storyPage().triggers,
      authored: true,
    });
    expect(
      sent('marker_restore')
        .at(-1)
        .data.markers.map((m) => m.markerId),
    ).toEqual(['marker-1']);
    expect(sent('marker_remove').at(-1).data).toEqual({ id: MAP_A, markerId: 'marker-2' });
  });

  it('closing the sidebar leaves interactions mode: the next form opens without the list', async () => {
    const { editor } = await open();
    await fromPreview(editor.root, { command: 'fetch_block', id: MAP_A });
    await click(buttonByText('Interactions'));
    await deleteListed('trigger-1');
    // The block being edited is removed in the preview.
    await fromPreview(editor.root, { command: 'remove_block', id: MAP_A });
    await answer('Yes');
    await dialogGone();
    expect(sidebarOpen()).toBe(false);

    await fromPreview(editor.root, { command: 'fetch_block', id: TEXT });
    expect(sidebarOpen()).toBe(true);
    expect(sidebar().textContent).not.toContain('Map Interactions');
    expect(q('form[data-block-form="centred"]')).toBeTruthy();
    expect(byTestId('form-submit').disabled).toBe(true);
  });
});

describe('picks and zooms of the step editors', () => {
  it("go to the step being edited, never into the map block's location or zoom", async () => {
    const coast = { name: 'coast', crs: 27700, centre: { x: 1, y: 2, resolution: 100 } };
    const { editor, sent, fromMap } = await open(storyPage(), { mapsCache: { 'http://127.0.0.1:9/': [coast] } });
    await fromPreview(editor.root, { command: 'fetch_block', id: MAP_A });
    const stored = { x: formField('x').value, y: formField('y').value, zoom: q('form[data-block-form]').textContent };
    await click(buttonByText('Interactions'));
    await newInteraction('Pier', 'h-pier', 'Pier view');

    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="pan"]');
    // The map form below is hidden: the step editor's own button.
    await click(stepEditor().querySelector('[data-testid="pick-location"]'));
    await fromMap({ command: 'pick_map_location', id: MAP_A, payload: [123.456, 789.1] });
    expect([stepField('x').value, stepField('y').value]).toEqual(['123.46', '789.10']);
    await click(byTestId('step-save'));

    // The slider zooms the preview's map, which reports a resolution near a
    // series entry: the step stores the entry.
    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="zoom"]');
    await click([...stepEditor().querySelectorAll('p')].find((p) => p.textContent === '+'));
    expect(sent('resolution').at(-1).data).toEqual({ id: MAP_A, resolution: 10 });
    await fromMap({ command: 'resolution', id: MAP_A, payload: 4.9501 });
    expect(stepEditor().textContent).toContain('Resolution:5');
    await click(byTestId('step-save'));
    await click(byTestId('wizard-finish'));
    await click(byTestId('interactions-save'));
    expect(Object.values(savedPage().actions).find((action) => action.name === 'Pier view').steps).toEqual([
      { command: 'pan', params: { x: '123.46', y: '789.10' }, meta: {} },
      { command: 'zoom', params: { resolution: 5 }, meta: {} },
    ]);

    // The map form is back with its own location and zoom.
    expect({ x: formField('x').value, y: formField('y').value, zoom: q('form[data-block-form]').textContent }).toEqual(
      stored,
    );
    await click(byTestId('form-submit'));
    const edits = () => editor.workers[0].postedOfType('edit_block');
    await until(() => edits().length > 0);
    const edit = edits().at(-1).request;
    expect(edit).toMatchObject({ id: MAP_A, coords: { x: 100, y: 200 }, resolution: 50 });
  });
});

describe('a pick the author leaves', () => {
  const SIDE = 'side-map';
  const sideText = {
    type: 'sidetext',
    id: 'b-side',
    feature: {
      type: 'webmap91',
      content: { id: SIDE, map: 'coast', server: 'http://127.0.0.1:9/', resolution: 50, coords: { x: 9, y: 10 } },
    },
    narrative: { content: 'Beside the map' },
  };
  const page = () => {
    const story = storyPage();
    return { ...story, blocks: [...story.blocks, sideText] };
  };
  const coordsOf = (form) => ['x', 'y'].map((name) => q(`form[data-block-form="${form}"] input[name="${name}"]`).value);
  const closeWizard = () =>
    click(q('[data-interactions-view="wizard"] [data-form-title-bar] button[aria-label="Close"]'));

  const leaveBy = {
    'typing the point instead': async () => {
      await type(stepField('x'), '7');
      await type(stepField('y'), '8');
      await click(byTestId('step-save'));
      await click(byTestId('wizard-finish'));
      await click(byTestId('interactions-save'));
    },
    'closing the step editor': async () => {
      await click(byTestId('step-editor-close'));
      await answer('Yes');
      await dialogGone();
      await closeWizard();
      await answer('Yes');
      await dialogGone();
      await click(byTestId('interactions-back'));
    },
    'closing the wizard and the list': async () => {
      await closeWizard();
      await answer('Yes');
      await dialogGone();
      await click(byTestId('interactions-back'));
    },
  };

  it.each([
    ['typing the point instead', 'map block', MAP_A, MAP_A, 'webmap91'],
    ['closing the step editor', 'map block', MAP_A, MAP_A, 'webmap91'],
    ['closing the wizard and the list', 'map block', MAP_A, MAP_A, 'webmap91'],
    ['typing the point instead', 'side-text map', 'b-side', SIDE, 'sidetext'],
  ])(
    'in a pan step, left by %s, stands down; no answer then reaches the %s form',
    async (way, _form, blockId, mapId, formType) => {
      const { editor, sent } = await open(page(), { mapIds: [MAP_A, MAP_B, SIDE] });
      await fromPreview(editor.root, { command: 'fetch_block', id: blockId });
      const stored = coordsOf(formType);
      await click(buttonByText('Interactions'));
      await newInteraction('Pier', 'h-pier', 'Pier view');
      await click(byTestId('step-add'));
      await choose('step-command', '[data-command="pan"]');
      await click(stepEditor().querySelector('[data-testid="pick-location"]'));
      const asked = sent('pick_map_location').at(-1).data;
      expect(asked).toEqual({ id: mapId, pan: true, requestId: expect.any(String) });

      await leaveBy[way]();
      expect(sidebar().textContent).not.toContain('Map Interactions');
      expect(sent('cancel_map_request').map((m) => m.data)).toContainEqual({ id: mapId, requestId: asked.requestId });
      // The preview's late answer to the step, and an answer nobody asked for.
      const late = { command: 'pick_map_location', id: mapId, payload: [123.456, 789.1] };
      await fromPreview(editor.root, { ...late, requestId: asked.requestId });
      await fromPreview(editor.root, late);
      expect(coordsOf(formType)).toEqual(stored);
    },
  );
});
