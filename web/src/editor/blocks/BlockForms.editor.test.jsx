// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorPerTest } from '../testing/startEditor.jsx';
import { click, settle, type } from '../testing/render.jsx';
import { blockEditorRegistry } from '../../blocks/editorRegistry.js';
import { useOpenForm } from './frame/OpenFormContext.jsx';
import { fromPreview } from '../testing/fakePreview.js';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 30000, hookTimeout: 30000 });

const start = editorPerTest({ beforeEach, afterEach, vi });

const toolbarButton = (label) => document.querySelector(`#toolbar button[aria-label="${label}"]`);
const sidebar = () => document.querySelector('#sidebar-content');
const sidebarOpen = () => document.querySelector('#sidebar').dataset.open === 'true';

// Adds a centred-text block through the Add Block list.
async function addCentredBlock(text) {
  await click(toolbarButton('Add Block'));
  await click(sidebar().querySelector('[data-block-card="centred"]'));
  await type(sidebar().querySelector('textarea[name="content"]'), text);
  await act(async () =>
    sidebar()
      .querySelector('form')
      .dispatchEvent(new Event('submit', { bubbles: true, cancelable: true })),
  );
  await settle(10);
}

// The model's answer to an addition: the page with the block given an id.
function modelAnswers(message) {
  if (message.type !== 'add_block' && message.type !== 'edit_block') return null;
  const block = { ...message.request, id: message.request.id || 'new-1' };
  return {
    type: message.type,
    response: {
      changed: true,
      def: { title: 'Page', blocks: [block] },
      error: '',
      html: { body: '' },
      target: 'body',
      blockId: block.id,
    },
  };
}

describe('block forms in the editor', () => {
  it('adds a banner from the Add Block list and sends it to the document model', async () => {
    const editor = await start({ answer: modelAnswers });
    await click(toolbarButton('Add Block'));
    expect(sidebarOpen()).toBe(true);
    expect(sidebar().textContent).toContain('Add Block');
    await click(sidebar().querySelector('[data-block-card="banner"]'));
    await type(sidebar().querySelector('textarea[name="content"]'), 'Hello');
    expect(toolbarButton('Add Block').disabled).toBe(true);
    await act(async () =>
      sidebar()
        .querySelector('form')
        .dispatchEvent(new Event('submit', { bubbles: true, cancelable: true })),
    );
    await settle(10);
    const added = editor.workers[0].postedOfType('add_block');
    expect(added.map((m) => m.request)).toEqual([{ type: 'banner', content: 'Hello', id: '' }]);
    expect(sidebarOpen()).toBe(false);
    expect(toolbarButton('Add Block').disabled).toBe(false);
  });

  it("opens a stored block from the preview's Edit button and asks before removing one", async () => {
    const editor = await start({ answer: modelAnswers });
    await addCentredBlock('Centre');

    await fromPreview(editor.root, { command: 'fetch_block', id: 'new-1' });
    expect(sidebarOpen()).toBe(true);
    expect(sidebar().querySelector('textarea[name="content"]').value).toBe('Centre');
    expect(sidebar().querySelector('[data-testid="form-submit"]').textContent).toBe('Save Block');

    await fromPreview(editor.root, { command: 'remove_block', id: 'new-1' });
    const dialog = document.querySelector('[role="dialog"]');
    expect(dialog.textContent).toContain('Are you sure you want to remove this block?');
    await click([...dialog.querySelectorAll('button')].find((b) => b.textContent === 'Yes'));
    expect(editor.workers[0].postedOfType('remove_block').map((m) => m.request)).toEqual(['new-1']);
    expect(sidebarOpen()).toBe(false);
  });
});

// The block types as the entry hands them in, with every draw of the open
// form counted: a stand-in drawn in the form's place reads the open form as
// the forms do, and draws the form.
function countingRegistry() {
  const draws = { count: 0 };
  const standIns = new Map();
  const formFor = (type, blockTypes) => {
    const Form = blockEditorRegistry.formFor(type, blockTypes);
    if (Form && !standIns.has(Form)) {
      standIns.set(Form, function CountedForm() {
        useOpenForm();
        draws.count += 1;
        return <Form />;
      });
    }
    return Form && standIns.get(Form);
  };
  return { registry: { ...blockEditorRegistry, formFor }, draws };
}

describe('an open block form while the editor around it changes', () => {
  const centred = (content) => ({ type: 'centred', id: 'new-1', content });
  const answer = (type, def, blockId) => ({
    type,
    response: { changed: true, def, error: '', html: { body: '' }, target: 'body', blockId },
  });

  it('draws again only when what it shows changes', async () => {
    const { registry, draws } = countingRegistry();
    const editor = await start({ answer: modelAnswers, blocks: registry });
    await addCentredBlock('Centre');
    await fromPreview(editor.root, { command: 'fetch_block', id: 'new-1' });
    expect(sidebar().querySelector('textarea[name="content"]').value).toBe('Centre');
    const worker = editor.workers[0];
    const before = draws.count;

    // The page changes around the form: its title, then a block beside the
    // open one, in an answer that carries a fresh copy of the unchanged block.
    const pages = [
      answer('options_update', { title: 'Renamed', blocks: [centred('Centre')] }),
      answer('edit_block', { title: 'Renamed', blocks: [centred('Centre'), { type: 'banner', id: 'b2' }] }, 'new-1'),
    ];
    for (const page of pages) {
      worker.emit(page);
      await settle(10);
    }
    expect(editor.shell.setTitle.mock.calls.at(-1)[0]).toContain('Renamed');
    expect(draws.count).toBe(before);

    worker.emit(answer('edit_block', { title: 'Renamed', blocks: [centred('Changed')] }, 'new-1'));
    await settle(10);
    expect(draws.count).toBeGreaterThan(before);
  });
});

describe('a page replaced while a block form is open', () => {
  it('closes the form and the sidebar when New Page is answered "Yes"', async () => {
    const blank = 'page:\n  title: New Page\n  theme: default\n  blocks: []\n';
    const editor = await start({ answer: modelAnswers, overrides: { new_def: () => blank } });
    await addCentredBlock('Centre');
    await fromPreview(editor.root, { command: 'fetch_block', id: 'new-1' });
    expect(sidebar().querySelector('textarea[name="content"]').value).toBe('Centre');

    await click(toolbarButton('New Page'));
    const dialog = document.querySelector('[role="dialog"]');
    expect(dialog.textContent).toContain('Create new page and discard unsaved changes?');
    await click([...dialog.querySelectorAll('button')].find((b) => b.textContent === 'Yes'));
    await settle(10);
    expect(sidebarOpen()).toBe(false);

    await click(toolbarButton('Add Block'));
    expect(sidebar().querySelector('[data-block-card="banner"]')).not.toBeNull();
    expect(sidebar().querySelector('textarea[name="content"]')).toBeNull();
  });
});
