// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createResponsePipeline } from './responsePipeline.js';
import { createPreviewSync } from './previewSync.js';
import { previewCommandFor } from '../../shared/messages.js';
import { blockTypeRegistry } from '../../blocks/registry.js';

const blank = { version: '1.0', locale: 'en-GB', theme: 'default', title: 'New Page', blocks: [] };
const block = { type: 'centred', id: 'b1', content: 'Hi' };

function pipelineWith({ editorDefinition = blank, codeEditor = false } = {}) {
  const broker = { sendBlockToPreview: vi.fn(async () => {}), sendDataToPreview: vi.fn(), newPreviewDocument: vi.fn() };
  const ctx = {
    isDev: false,
    debug: vi.fn(),
    warn: vi.fn(),
    groupEnd: vi.fn(),
    status: { updateStatus: vi.fn(), resetStatus: vi.fn() },
    appState: {
      loadDefFile: vi.fn(),
      setDefinition: vi.fn(),
      updateDef: vi.fn(),
      setUnsavedChanges: vi.fn(),
      setCode: vi.fn(),
      writeSessionNow: vi.fn(),
    },
    isFeatureEnabled: (name) => name === 'codeEditor' && codeEditor,
    typeRegistry: blockTypeRegistry,
    stripMedia: (d) => d,
    setFormValues: vi.fn(),
    getEditorDefinition: () => editorDefinition,
    preview: createPreviewSync(broker),
  };
  return { run: createResponsePipeline(ctx), ctx, broker };
}

const answer = (type, response) => ({
  type,
  response: { changed: true, error: '', html: { head: {}, body: '<b/>' }, target: 'body', blockId: null, ...response },
});

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('entry middleware', () => {
  it.each([
    [
      'a status-bar failure is shown as an error',
      { changed: false, error: 'Page generation failed, definition is empty', target: 'statusbar' },
      'status',
    ],
    ['another failure is logged', { changed: false, error: 'Failed to remove block', target: 'body' }, 'console'],
    ['an answer without failure resets the status', { changed: false, error: '' }, 'reset'],
  ])('%s', (_name, response, expected) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { run, ctx } = pipelineWith();
    run({ type: 'remove_block', response: { def: blank, ...response } });
    expect(ctx.status.updateStatus).toHaveBeenCalledTimes(expected === 'status' ? 1 : 0);
    expect(ctx.status.resetStatus).toHaveBeenCalledTimes(expected === 'reset' ? 1 : 0);
    if (expected === 'status') expect(ctx.status.updateStatus).toHaveBeenCalledWith(response.error, true);
    if (expected === 'console') expect(error).toHaveBeenCalledWith('[Entry Middleware]', response.error);
  });

  it.each([
    ['debug', 'text'],
    ['error', 'Worker error: boom in bundle.model.js'],
    ['model_ready', 'true'],
  ])('resets the status for a %s message', (type, response) => {
    vi.spyOn(console, 'debug').mockImplementation(() => {});
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const { run, ctx } = pipelineWith();
    run({ type, response });
    expect(ctx.status.resetStatus).toHaveBeenCalledTimes(1);
  });

  it('warns about a message without a response', () => {
    const { run, ctx } = pipelineWith();
    run({ type: 'add_block' });
    expect(ctx.warn).toHaveBeenCalledWith('no response (add_block)', 'Doc Model > Entry Middleware');
  });
});

describe('preview forwarding', () => {
  it.each([
    ['add_block', 'setDefinition'],
    ['open_definition', 'loadDefFile'],
  ])(
    "sends a %s answer's blocks at once, before the editor stores the page, and interactions 20 ms later",
    async (type, store) => {
      const { run, broker, ctx } = pipelineWith();
      const def = { ...blank, blocks: [block] };
      run(answer(type, { def, blockId: 'b1' }));
      expect(broker.sendBlockToPreview).toHaveBeenCalledWith(
        { head: {}, body: '<b/>' },
        'body',
        previewCommandFor(type),
        def,
      );
      expect(broker.sendBlockToPreview.mock.invocationCallOrder[0]).toBeLessThan(
        ctx.appState[store].mock.invocationCallOrder[0],
      );
      expect(broker.sendDataToPreview).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(19);
      expect(broker.sendDataToPreview).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(1);
      expect(broker.sendDataToPreview).toHaveBeenCalledWith(
        { data: { actions: {}, triggers: {} }, def: expect.objectContaining({ blocks: [block] }) },
        'set_interactions',
        true,
      );
    },
  );

  it.each([
    ['edit_block', 'replace'],
    ['remove_block', 'remove'],
    ['open_definition', 'replace'],
    ['move_block_down', 'move_down'],
    ['move_block_up', 'move_up'],
    ['update_theme_css', 'replace'],
  ])('forwards a changed %s answer with the command %s', async (type, command) => {
    const { run, broker } = pipelineWith();
    run(answer(type, { def: { ...blank, blocks: [block] }, target: '[data-block-id="b1"]' }));
    await vi.advanceTimersByTimeAsync(0);
    expect(broker.sendBlockToPreview).toHaveBeenCalledWith(
      expect.anything(),
      '[data-block-id="b1"]',
      command,
      expect.anything(),
    );
  });

  it.each([
    ['open_definition', true],
    ['edit_block', false],
    ['move_block_up', false],
    ['update_theme_css', false],
  ])('answers to %s give the preview a new document before their blocks: %s', (type, newDocument) => {
    const { run, broker } = pipelineWith();
    run(answer(type, { def: { ...blank, blocks: [block] } }));
    expect(broker.newPreviewDocument).toHaveBeenCalledTimes(newDocument ? 1 : 0);
    if (newDocument) {
      expect(broker.newPreviewDocument.mock.invocationCallOrder[0]).toBeLessThan(
        broker.sendBlockToPreview.mock.invocationCallOrder[0],
      );
    }
  });

  it('leaves the preview and an unchanged page alone when nothing changed', async () => {
    const { run, broker, ctx } = pipelineWith();
    run(answer('edit_block', { changed: false, def: blank, target: '[data-block-id="b1"]' }));
    await vi.advanceTimersByTimeAsync(50);
    expect(broker.sendBlockToPreview).not.toHaveBeenCalled();
    expect(ctx.appState.updateDef).not.toHaveBeenCalled();
    expect(ctx.appState.setUnsavedChanges).not.toHaveBeenCalled();
  });
});

describe('the editor keeps its own interactions', () => {
  it('keeps unsaved interaction edits when a block is added', () => {
    const actions = { a1: { name: 'Zoom', target: 'm1', steps: [] } };
    const triggers = { t1: { action: 'a1', type: 'scroll', origin: 'h1' } };
    const { run, ctx } = pipelineWith({ editorDefinition: { ...blank, actions, triggers } });
    run(answer('add_block', { def: { ...blank, blocks: [block], actions: {}, triggers: {} }, blockId: 'b1' }));
    expect(ctx.appState.setDefinition).toHaveBeenCalledWith(
      expect.objectContaining({ actions, triggers, blocks: [block] }),
    );
    expect(ctx.appState.updateDef).toHaveBeenCalledWith(expect.objectContaining({ actions, triggers }));
    expect(ctx.setFormValues).toHaveBeenCalledWith(block);
  });
});

describe('the interactions of a map that leaves the page', () => {
  const sideMap = {
    type: 'sidetext',
    id: 's1',
    narrative: { content: 'n' },
    feature: { type: 'webmap91', sticky: true, content: { id: 'm1', map: 'hills' } },
  };
  const sideText = { ...sideMap, feature: { type: 'text', sticky: true, content: 'Words' } };
  const mapBlock = { type: 'webmap91', id: 'm2', map: 'coast' };
  const actions = {
    'action-1': { name: 'pan', target: 'm1', steps: [] },
    'action-2': { name: 'zoom', target: 'm2', steps: [] },
  };
  const triggers = {
    'trigger-1': { action: 'action-1', type: 'scroll', origin: 'h1' },
    'trigger-2': { action: 'action-2', type: 'scroll', origin: 'h1' },
    'trigger-3': { action: 'action-9', type: 'click' },
  };
  const editorDefinition = { ...blank, blocks: [sideMap, mapBlock], actions, triggers };
  const kept = { actions: { 'action-2': actions['action-2'] }, triggers: { 'trigger-2': triggers['trigger-2'] } };
  // The model's copy of the interactions may be older than the editor's.
  const stale = { actions: { 'action-7': { target: 'm2' } }, triggers: { 'trigger-7': { action: 'action-7' } } };

  it.each([
    ['a side-text map turned into text', 'edit_block', [sideText, mapBlock], 's1', kept],
    [
      'a side-text map whose map stays',
      'edit_block',
      [{ ...sideMap, narrative: { content: 'x' } }, mapBlock],
      's1',
      { actions, triggers },
    ],
    ['a removed side text with a map', 'remove_block', [mapBlock], null, kept],
  ])('%s: the editor page and the preview hold what is left', async (_name, type, blocks, blockId, expected) => {
    const { run, ctx, broker } = pipelineWith({ editorDefinition });
    run(answer(type, { def: { ...blank, blocks, ...stale }, blockId }));
    expect(ctx.appState.setDefinition).toHaveBeenLastCalledWith(expect.objectContaining({ blocks, ...expected }));
    expect(ctx.appState.updateDef).toHaveBeenCalledWith(expect.objectContaining(expected));
    await vi.advanceTimersByTimeAsync(20);
    expect(broker.sendDataToPreview).toHaveBeenCalledWith(
      expect.objectContaining({ data: expected }),
      'set_interactions',
      true,
    );
  });

  it("takes them out of the editor's page also with the removal's follow-up", () => {
    const { run, ctx } = pipelineWith({ editorDefinition });
    run(
      answer('editor_update', {
        def: { ...blank, blocks: [mapBlock], ...stale },
        originalMessage: { type: 'remove_block', request: 's1' },
      }),
    );
    expect(ctx.appState.setDefinition).toHaveBeenCalledWith({ ...blank, blocks: [mapBlock], ...kept });
  });
});

describe("the model's answer to the editor's interactions", () => {
  it('redraws only the blocks whose links changed, and leaves the page and its flag alone', async () => {
    const { run, ctx, broker } = pipelineWith({ editorDefinition: { ...blank, blocks: [block] } });
    const relinked = [{ target: '[data-block-id="b1"]', body: '<section data-block-id="b1"></section>' }];
    run(
      answer('interactions_update', { def: { ...blank, blocks: [block], actions: {} }, html: { head: {}, relinked } }),
    );
    await vi.advanceTimersByTimeAsync(50);
    expect(broker.sendBlockToPreview.mock.calls).toEqual([
      [{ head: {}, body: relinked[0].body }, '[data-block-id="b1"]', 'replace', expect.anything()],
    ]);
    expect(ctx.appState.setDefinition).not.toHaveBeenCalled();
    expect(ctx.appState.updateDef).not.toHaveBeenCalled();
    expect(ctx.appState.setUnsavedChanges).not.toHaveBeenCalled();
  });
});

describe('unsaved flag', () => {
  const withBlock = { ...blank, blocks: [block] };
  it.each([
    ['a page with a block', 'remove_block', withBlock, blank, true],
    ['a page back to blank', 'remove_block', blank, withBlock, false],
    ['a retitled empty page', 'options_update', { ...blank, title: 'Walk' }, blank, true],
    ['an empty page with a page icon', 'options_update', { ...blank, favicon: '/m/i.png' }, blank, true],
    ['an empty page with another theme', 'options_update', { ...blank, theme: 'dark' }, blank, true],
  ])('%s sets it to %s', (_name, type, def, editorDefinition, expected) => {
    const { run, ctx } = pipelineWith({ editorDefinition });
    run(answer(type, { def }));
    expect(ctx.appState.setUnsavedChanges).toHaveBeenLastCalledWith(expected);
  });

  it.each([
    ['an opened page', { type: 'open_definition' }, false],
    ['the follow-up of an opened page', { type: 'editor_update', originalMessage: { type: 'open_definition' } }, false],
    ['a page restored with unsaved edits', { type: 'open_definition', restoredUnsavedChanges: true }, true],
    [
      'the follow-up of that restore',
      { type: 'editor_update', originalMessage: { type: 'open_definition', restoredUnsavedChanges: true } },
      true,
    ],
  ])('%s leaves it %s', (_name, shape, expected) => {
    const { run, ctx } = pipelineWith();
    const { type, originalMessage, ...extras } = shape;
    run({ ...answer(type, { def: withBlock, ...(originalMessage ? { originalMessage } : {}) }), ...extras });
    expect(ctx.appState.setUnsavedChanges).toHaveBeenCalledWith(expected);
    expect(ctx.appState.updateDef).not.toHaveBeenCalled();
  });

  it.each([
    ['as the editor page', {}, { unsavedChanges: false }],
    [
      "with its file's paths when they came with the request",
      { pagePaths: { currentFilePath: '/p/a.folvaren', publishPath: null } },
      { unsavedChanges: false, currentFilePath: '/p/a.folvaren', publishPath: null },
    ],
  ])('an opened page is loaded %s', (_name, extras, options) => {
    const { run, ctx } = pipelineWith();
    run({ ...answer('open_definition', { def: withBlock }), ...extras });
    expect(ctx.appState.loadDefFile).toHaveBeenCalledWith(withBlock, options);
  });

  it('a follow-up of an added block does not touch the flag', () => {
    const { run, ctx } = pipelineWith();
    run(answer('editor_update', { def: withBlock, originalMessage: { type: 'add_block' } }));
    expect(ctx.appState.setUnsavedChanges).not.toHaveBeenCalled();
  });
});

describe('handlers by type', () => {
  it('ignores code-editor answers while the code editor is off', () => {
    const { run, ctx } = pipelineWith();
    run({ type: 'code_change', response: { changed: true, def: blank, error: '' } });
    expect(ctx.appState.updateDef).not.toHaveBeenCalled();
    expect(ctx.appState.setCode).not.toHaveBeenCalled();
  });

  it("marks code-editor changes while the code editor is on, keeping the typed page's interactions", () => {
    const older = { actions: { a1: { name: 'Old', target: 'm1', steps: [] } }, triggers: {} };
    const { run, ctx } = pipelineWith({ codeEditor: true, editorDefinition: { ...blank, blocks: [block], ...older } });
    const typed = {
      actions: { a2: { name: 'Typed', target: 'm1', steps: [] } },
      triggers: { t2: { action: 'a2', type: 'scroll', origin: 'h1' } },
    };
    const def = { ...blank, blocks: [block], ...typed };
    run({ type: 'code_change', response: { changed: true, def, error: '' } });
    expect(ctx.appState.updateDef).toHaveBeenLastCalledWith(def);
    expect(ctx.appState.setDefinition).toHaveBeenLastCalledWith(def);
  });

  it('copies changed page options into the editor page', () => {
    const editorDefinition = { ...blank, favicon: '/m/old.png', blocks: [block], actions: { a: {} } };
    const { run, ctx } = pipelineWith({ editorDefinition });
    run(answer('options_update', { def: { ...blank, title: 'Walk', blocks: [block] } }));
    expect(ctx.appState.setDefinition).toHaveBeenCalledWith({
      ...blank,
      title: 'Walk',
      blocks: [block],
      actions: { a: {} },
    });
  });

  it('warns about other types and still updates the preview', async () => {
    const { run, ctx, broker } = pipelineWith();
    run(answer('move_block_up', { def: blank }));
    expect(ctx.warn).toHaveBeenCalledWith(
      'Unhandled msg type, updating preview:',
      'Response Pipeline',
      'move_block_up',
    );
    await vi.advanceTimersByTimeAsync(0);
    expect(broker.sendBlockToPreview).toHaveBeenCalledTimes(1);
  });

  it('turns "model_ready" into the document event', () => {
    const seen = vi.fn();
    document.addEventListener('model:ready', seen);
    const { run } = pipelineWith();
    run({ type: 'model_ready', response: 'true' });
    document.removeEventListener('model:ready', seen);
    expect(seen).toHaveBeenCalledTimes(1);
    expect(seen.mock.calls[0][0].bubbles).toBe(false);
  });
});
