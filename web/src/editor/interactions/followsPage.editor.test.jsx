// @vitest-environment jsdom
// The interactions editor follows the page under it: a map that leaves the
// page takes the editor and the edits of its map along, and a new page
// leaves no editor open on a map it does not have, asking first only where
// the author's edits would be lost.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorPerTest } from '../testing/startEditor.jsx';
import { realModelAnswers } from '../testing/modelAnswers.js';
import { type } from '../testing/render.jsx';
import {
  answer,
  byTestId,
  click,
  dialogGone,
  fromPreview,
  indicator,
  listedIds,
  previewInteractions,
  q,
  savedPage,
  sidebarOpen,
} from './interactionsEditor.testutil.jsx';
import {
  MAP_A,
  MAP_B,
  editListed,
  harbour,
  lighthouse,
  lighthouseAction,
  lighthouseTrigger,
  harbourAction,
  harbourTrigger,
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
const toolbarButton = (label) => document.querySelector(`#toolbar button[aria-label="${label}"]`);
const interactionsOf = (def) => ({ actions: def?.actions ?? {}, triggers: def?.triggers ?? {} });
const BLANK = 'page:\n  title: New Page\n  theme: default\n  blocks: []\n';

describe('a map removed under the interactions editor', () => {
  it('takes the editor and the edits of its interactions along, out of the page, the model and the preview', async () => {
    const model = realModelAnswers();
    const { editor, sent } = await openStory(start, storyPage(), { answer: model });
    // Opened from an indicator, with no form under it.
    await indicator(editor, harbour);
    await click(q('[data-interaction="trigger-1"] button[aria-label="Edit"]'));
    await type(q('[data-testid="interaction-name-field"]'), 'Harbour mouth');
    await click(byTestId('wizard-next'));
    await click(byTestId('wizard-next'));
    await typeStep('pan', '1', '2');
    await click(byTestId('step-save'));
    await click(byTestId('wizard-finish'));
    expect(byTestId('interactions-save').disabled).toBe(false);

    await fromPreview(editor.root, { command: 'remove_block', id: MAP_A });
    await answer('Yes');
    await dialogGone();
    await until(() => savedPage().blocks.length === 2);
    expect(sidebarOpen()).toBe(false);
    // The lost trigger, waiting for an action that never was, goes as the model drops it.
    const left = { actions: { 'action-2': lighthouseAction }, triggers: { 'trigger-2': lighthouseTrigger } };
    expect(interactionsOf(savedPage())).toEqual(left);
    expect(interactionsOf(model.received.at(-1).response.def)).toEqual(left);
    await until(() => sent('set_interactions').length > 0);
    expect(previewInteractions(sent('set_interactions').map((m) => m.data))).toEqual(left);

    // Nothing of it comes back with the next save of the interactions.
    await indicator(editor, lighthouse);
    expect(listedIds()).toEqual(['trigger-2']);
    expect(byTestId('interactions-save').disabled).toBe(true);
  });
});

describe('a map removed under the interactions editor open on another map', () => {
  it("keeps the editor and its unsaved edits, in the preview too, though the removed block's form lay under it", async () => {
    const { editor, sent } = await openStory(start, storyPage(), { answer: realModelAnswers() });
    await fromPreview(editor.root, { command: 'fetch_block', id: MAP_B });
    await indicator(editor, harbour);
    await newInteraction('Pier', 'h-pier', 'Pier view');
    await typeStep('pan', '7.00', '8.00');
    await click(byTestId('step-save'));
    await click(byTestId('wizard-finish'));

    await fromPreview(editor.root, { command: 'remove_block', id: MAP_B });
    await answer('Yes');
    await dialogGone();
    await until(() => savedPage().blocks.length === 2);
    expect(listedIds()).toEqual(['trigger-1', 'trigger-4']);
    const pier = trigger('action-4', 'Pier', 'h-pier');
    const working = {
      actions: { 'action-1': harbourAction, 'action-4': pierAction },
      triggers: { 'trigger-1': harbourTrigger, 'trigger-4': pier },
    };
    const shown = () => previewInteractions(sent('set_interactions').map((m) => m.data));
    // The removal's answer reaches the preview 20 ms after it.
    await until(() => sent('set_interactions').at(-1)?.data?.def);
    expect(shown()).toEqual(working);

    await click(byTestId('interactions-save'));
    expect(sidebarOpen()).toBe(false);
    expect(interactionsOf(savedPage())).toEqual(working);
  });
  it('keeps the wizard at its step, with the step editor and the step typed into it', async () => {
    const { editor } = await openStory(start, storyPage(), { answer: realModelAnswers() });
    await fromPreview(editor.root, { command: 'fetch_block', id: MAP_B });
    await indicator(editor, harbour);
    await newInteraction('Pier', 'h-pier', 'Pier view');
    await typeStep('pan', '7.00', '8.00');

    await fromPreview(editor.root, { command: 'remove_block', id: MAP_B });
    await answer('Yes');
    await dialogGone();
    await until(() => savedPage().blocks.length === 2);
    expect(q('[data-interactions-view="wizard"]').dataset.wizardStep).toBe('Action');
    expect(stepField('x').value).toBe('7.00');
    expect(stepField('y').value).toBe('8.00');
  });
});

describe('New Page under the interactions editor', () => {
  it('leaves the editor without a question when nothing is unsaved', async () => {
    const { editor } = await openStory(start, storyPage(), { overrides: { new_def: () => BLANK } });
    await indicator(editor, harbour);
    await click(toolbarButton('New Page'));
    await until(() => savedPage().title === 'New Page');
    expect(document.querySelector('[role="dialog"]')).toBeNull();
    expect(sidebarOpen()).toBe(false);
    expect(interactionsOf(savedPage())).toEqual({ actions: {}, triggers: {} });
  });

  it('asks first while the wizard holds a step not stored yet', async () => {
    const { editor } = await openStory(start, storyPage(), { overrides: { new_def: () => BLANK } });
    await indicator(editor, harbour);
    await editListed('trigger-1');
    await typeStep('pan', '1', '2');
    await click(toolbarButton('New Page'));
    expect(await answer('No')).toContain('Create new page and discard unsaved changes?');
    await dialogGone();
    expect(stepEditor()).toBeTruthy();
    expect(savedPage().title).toBe('Harbour Walk');

    await click(toolbarButton('New Page'));
    await answer('Yes');
    await dialogGone();
    await until(() => savedPage().title === 'New Page');
    expect(sidebarOpen()).toBe(false);
    expect(interactionsOf(savedPage())).toEqual({ actions: {}, triggers: {} });
  });
});
