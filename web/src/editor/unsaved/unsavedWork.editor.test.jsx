// @vitest-environment jsdom
// Nothing the author made in the sidebar is dropped without a question, in
// the whole editor: the toolbar's Save leaves the page marked unsaved while
// the interactions list holds an interaction the file lacks; Edit on another
// block in the preview asks before the open form's typed value goes; the
// wizard's deletions, renames and created actions stay its own until Finish;
// a saved-interactions report reaches only the form of its block; a step
// that stops showing its stored marker takes it out of the preview.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorPerTest } from '../testing/startEditor.jsx';
import { realModelAnswers } from '../testing/modelAnswers.js';
import { settle, type } from '../testing/render.jsx';
import { parseDefinitionText } from '../../model/pagedef/yamlText.js';
import {
  answer,
  buttonByText,
  byTestId,
  choose,
  click,
  dialogGone,
  fromPreview,
  indicator,
  listedIds,
  q,
  savedPage,
  workspace,
} from '../interactions/interactionsEditor.testutil.jsx';
import {
  MAP_A,
  TEXT,
  deleteListed,
  editListed,
  formField,
  harbour,
  newInteraction,
  openStory,
  stepField,
  storyPage,
  typeStep,
  until,
} from '../interactions/storyPage.testutil.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 90000, hookTimeout: 30000 });

const start = editorPerTest({ beforeEach, afterEach, vi });
const open = (options) => openStory(start, storyPage(), { answer: realModelAnswers(), ...options });

const toolbarSave = () => document.querySelector('#toolbar-save button[aria-label="Save"]');
const notice = () => document.querySelector('[data-testid="notice"]')?.textContent ?? null;
const interactionsSave = () => byTestId('interactions-save');
const editBlock = (editor, id) => fromPreview(editor.root, { command: 'fetch_block', id });

describe("the toolbar's Save while the interactions list holds an interaction", () => {
  it('writes the page as it is and leaves it marked unsaved; Back and the window close ask before it goes', async () => {
    const files = [];
    const save_def = ({ data }) => {
      files.push(parseDefinitionText(data));
      return null;
    };
    const { editor } = await open({ overrides: { save_def } });
    await indicator(editor, harbour);
    await newInteraction('Pier', 'h-pier', 'Pier view');
    await typeStep('pan', '7.00', '8.00');
    await click(byTestId('step-save'));
    await click(byTestId('wizard-finish'));
    expect(listedIds()).toContain('trigger-4');

    await click(toolbarSave());
    await until(() => files.length === 1);
    expect(Object.keys(files[0].triggers)).toEqual(['trigger-1', 'trigger-2', 'trigger-3']);
    await until(() => notice() !== null);
    expect(notice()).toBe('Saved page with issues: harbour.folvaren (edits still open in the sidebar are not in it)');
    expect(workspace().dataset.unsaved).toBe('true');
    expect(toolbarSave().disabled).toBe(false);

    await click(byTestId('interactions-back'));
    expect(await answer('No')).toContain('You have unsaved changes. Close without saving?');
    await dialogGone();
    expect(listedIds()).toContain('trigger-4');

    const [, onExit] = editor.shell.listen.mock.calls.find(([event]) => event === 'app-exit-requested');
    onExit({ payload: null });
    await settle();
    expect(await answer('No')).toContain('You have unsaved changes. Proceed to exit without saving changes?');
    await dialogGone();
    expect(editor.calls).toContain('cancel_exit');
    expect(editor.calls).not.toContain('confirm_exit');
    expect(listedIds()).toContain('trigger-4');
  });
});

describe('Edit on another block in the preview', () => {
  it.each([
    ['the open map form', false],
    ['the map form lying under the interactions editor', true],
  ])("asks before %s loses its typed value; No keeps it, Yes opens the other block's form", async (_name, under) => {
    const { editor } = await open();
    await editBlock(editor, MAP_A);
    await until(() => formField('x'));
    await type(formField('x'), '4321.5');
    if (under) await click(buttonByText('Interactions'));

    await editBlock(editor, TEXT);
    expect(await answer('No')).toContain('You have unsaved changes. Close without saving?');
    await dialogGone();
    if (under) {
      expect(q('[data-interactions-view="list"]')).toBeTruthy();
      await click(byTestId('interactions-back'));
    }
    expect(formField('x').value).toBe('4321.5');

    await editBlock(editor, TEXT);
    await answer('Yes');
    await dialogGone();
    await until(() => q('form[data-block-form="centred"]'));
    expect(q('[data-interactions-view]')).toBeNull();
    expect(savedPage().blocks.find((block) => block.id === MAP_A).coords).toEqual({ x: 100, y: 200 });
  });

  it('opens the form at once, in place of the interactions editor, when nothing would be lost', async () => {
    const { editor } = await open();
    await indicator(editor, harbour);
    await editBlock(editor, TEXT);
    await until(() => q('form[data-block-form="centred"]'));
    expect(document.querySelector('[role="dialog"]')).toBeNull();
    expect(q('[data-interactions-view]')).toBeNull();
  });
});

describe("the wizard's edits stay its own until Finish", () => {
  const renameAction = async () => {
    await typeStep('pan', '1', '2');
    await click(byTestId('step-save'));
    await click(byTestId('action-edit'));
    await type(q('[data-testid="action-name-field"]'), 'Harbour walk');
    await click(byTestId('action-name-save'));
  };
  const deleteAction = async () => {
    await click(byTestId('action-delete'));
    expect(await answer('Yes')).toContain("Are you sure you want to delete 'Harbour view'?");
    await dialogGone();
  };

  it.each([
    ['a deleted action', () => editListed('trigger-1'), deleteAction],
    ['a renamed action with a step added', () => editListed('trigger-1'), renameAction],
    ['a created action', () => newInteraction('Pier', 'h-pier', 'Pier view'), async () => {}],
  ])('Close without saving leaves the working copy as it was: %s', async (_name, enter, edit) => {
    const { editor, sent } = await open();
    await indicator(editor, harbour);
    await enter();
    await edit();
    await click(q('[data-form-title-bar] button[aria-label="Close"]'));
    expect(await answer('Yes')).toContain('You have unsaved changes. Close without saving?');
    await dialogGone();
    expect(listedIds()).toEqual(['trigger-1', 'trigger-3']);
    expect(interactionsSave().disabled).toBe(true);
    const shown = sent('set_interactions').at(-1).data;
    expect({ actions: shown.actions, triggers: shown.triggers }).toEqual({
      actions: storyPage().actions,
      triggers: storyPage().triggers,
    });
    await click(byTestId('interactions-back'));
    expect(document.querySelector('[role="dialog"]')).toBeNull();
    expect(savedPage().actions).toEqual(storyPage().actions);
  });

  it('Finish keeps them: the deletion and the rename go into the working copy', async () => {
    const { editor } = await open();
    await indicator(editor, harbour);
    await editListed('trigger-1');
    await renameAction();
    await click(byTestId('wizard-finish'));
    await click(interactionsSave());
    expect(savedPage().actions['action-1']).toMatchObject({ name: 'Harbour walk' });
    expect(savedPage().actions['action-1'].steps).toHaveLength(2);
  });
});

describe("the Action step's active action", () => {
  it('keeps steps not stored yet when another action is chosen, unless the author lets them go', async () => {
    const { editor } = await open();
    await indicator(editor, harbour);
    await newInteraction('Pier', 'h-pier', 'Pier view');
    await typeStep('pan', '7.00', '8.00');
    await click(byTestId('step-save'));
    await choose('interaction-action', '[data-action="action-1"]');
    expect(await answer('No')).toContain('Are you sure you want to discard changes?');
    await dialogGone();
    expect(q('[data-testid="step-params"]').textContent).toBe('x: 7.00, y: 8.00');
    await choose('interaction-action', '[data-action="action-1"]');
    await answer('Yes');
    await dialogGone();
    expect(q('[data-testid="step-params"]').textContent).toBe('x: 5.00, y: 6.00');
  });

  it('takes the ghost marker of a step shown only by it out of the preview when the action is deleted', async () => {
    const { editor, sent, fromMap } = await open();
    await indicator(editor, harbour);
    await newInteraction('Pier', 'h-pier', 'Pier view');
    await click(byTestId('step-add'));
    await choose('step-command', '[data-command="show-marker"]');
    await click(byTestId('pick-location'));
    await fromMap({ command: 'pick_marker_location', id: MAP_A, markerId: 'marker-2', payload: [3, 4] });
    await click(byTestId('step-save'));
    await click(byTestId('action-delete'));
    await answer('Yes');
    await dialogGone();
    expect(sent('marker_remove').map((m) => m.data)).toEqual([{ id: MAP_A, markerId: 'marker-2' }]);
  });
  it('of a trigger whose action is missing gives each marker step its own marker, and their ghosts leave with the wizard', async () => {
    const { editor, sent, fromMap } = await open();
    await indicator(editor, harbour);
    await editListed('trigger-3');
    for (const payload of [
      [3, 4],
      [5, 6],
    ]) {
      await click(byTestId('step-add'));
      await choose('step-command', '[data-command="show-marker"]');
      await click(byTestId('pick-location'));
      const { markerId } = sent('pick_marker_location').at(-1).data;
      await fromMap({ command: 'pick_marker_location', id: MAP_A, markerId, payload });
      await click(byTestId('step-save'));
    }
    const markerIds = sent('pick_marker_location').map((m) => m.data.markerId);
    expect(new Set(markerIds).size).toBe(2);

    await click(q('[data-form-title-bar] button[aria-label="Close"]'));
    await answer('Yes');
    await dialogGone();
    expect(
      sent('marker_remove')
        .map((m) => m.data.markerId)
        .sort(),
    ).toEqual([...markerIds].sort());
  });
});

describe('the report of interactions saved in the list', () => {
  it.each([
    ['the map form below the editor: its Save Block is enabled', true],
    ['no form (opened from an indicator): the next form opened counts as unchanged', false],
  ])('reaches only the form it was made for, %s', async (_name, fromForm) => {
    const { editor } = await open();
    if (fromForm) {
      await editBlock(editor, MAP_A);
      await until(() => formField('x'));
      await click(buttonByText('Interactions'));
    } else {
      await indicator(editor, harbour);
    }
    await deleteListed('trigger-1');
    await click(interactionsSave());
    if (!fromForm) await editBlock(editor, TEXT);
    await until(() => byTestId('form-submit'));
    expect(byTestId('form-submit').disabled).toBe(!fromForm);
  });
});

describe('a stored marker', () => {
  it('leaves the preview when its step is saved as a pan', async () => {
    const { editor, sent } = await open();
    await indicator(editor, harbour);
    await editListed('trigger-1');
    await click(q('[data-step="0"] button[aria-label="Edit"]'));
    expect(sent('marker_highlight').map((m) => m.data)).toEqual([{ id: MAP_A, markerId: 'marker-1' }]);
    await choose('step-command', '[data-command="pan"]');
    await type(stepField('x'), '1');
    await type(stepField('y'), '2');
    expect(sent('marker_remove')).toEqual([]);
    await click(byTestId('step-save'));
    expect(sent('marker_remove').map((m) => m.data)).toEqual([{ id: MAP_A, markerId: 'marker-1' }]);
  });
});
