import { describe, expect, it, vi } from 'vitest';
import { toolbarActions } from './toolbarActions.js';
import { addBlockSteps } from './addBlock.js';

const page = { title: 'Harbour', blocks: [{ id: 'b1' }], actions: { a1: { steps: [] } }, triggers: { t1: {} } };
const flowNames = ['newPage', 'open', 'save', 'saveAs', 'publish', 'publishAs'];

function actionsFor(state) {
  const flows = Object.fromEntries(flowNames.map((name) => [name, vi.fn()]));
  return { flows, actions: toolbarActions({ flows, definition: page, unsavedChanges: true, ...state }) };
}

describe('toolbar actions', () => {
  it.each([
    ['save', { currentFilePath: '/p/harbour.folvaren' }, 'save'],
    ['save', { currentFilePath: '' }, 'saveAs'],
    ['saveAs', { currentFilePath: '/p/harbour.folvaren' }, 'saveAs'],
    ['publish', { publishPath: '/p/harbour.html' }, 'publish'],
    ['publish', { publishPath: '' }, 'publishAs'],
    ['publishAs', { publishPath: '/p/harbour.html' }, 'publishAs'],
  ])('%s with %o runs %s with the current page', (button, state, flow) => {
    const { flows, actions } = actionsFor(state);
    actions[button]();
    expect(flows[flow]).toHaveBeenCalledWith(page);
    expect(flowNames.filter((name) => flows[name].mock.calls.length > 0)).toEqual([flow]);
  });

  it('gives New Page and Open the unsaved flag and tolerates missing flows', () => {
    const { flows, actions } = actionsFor({});
    actions.newPage();
    actions.open();
    expect(flows.newPage).toHaveBeenCalledWith(true);
    expect(flows.open).toHaveBeenCalledWith(true);
    expect(() => toolbarActions({ flows: {}, definition: page }).save()).not.toThrow();
  });
});

function addBlockWorld({
  showInteractions = false,
  hasChanges = false,
  interactionsMode = false,
  sidebarOpen = false,
} = {}) {
  const calls = [];
  const log = (name) => vi.fn((...args) => calls.push([name, ...args]));
  const world = {
    t: (_key, text) => text,
    definition: page,
    sidebarOpen,
    interaction: {
      hasChanges,
      interactionsMode,
      webmapId: 'm1',
      getInteractions: () => ({ actions: {}, triggers: {} }),
      exitInteractionsMode: log('exitInteractionsMode'),
      setInteractions: log('setInteractions'),
      syncInteractionsToPreview: log('syncInteractionsToPreview'),
    },
    view: { showInteractions, inWizard: () => false, exitInteractions: log('exitInteractions') },
    send: log('send'),
    forms: { onAddBlock: log('onAddBlock') },
    openSidebar: log('openSidebar'),
    openConfirm: vi.fn(),
  };
  // The owner of the unsaved work, with the interactions editor's working
  // copy holding edits when `hasChanges`.
  world.work = {
    askBeforeDropping: vi.fn((kinds, then, { question }) =>
      hasChanges && kinds.includes('interactions') ? world.openConfirm({ ...question, onConfirm: then }) : then(),
    ),
  };
  return { world, calls };
}

describe('add-block steps', () => {
  it('turns the forms to adding and opens a closed sidebar', () => {
    const { world, calls } = addBlockWorld();
    addBlockSteps(world);
    expect(world.openConfirm).not.toHaveBeenCalled();
    expect(calls.map(([name]) => name)).toEqual(['onAddBlock', 'openSidebar']);
  });

  it('leaves an open sidebar open', () => {
    const { world, calls } = addBlockWorld({ sidebarOpen: true, interactionsMode: true, showInteractions: true });
    addBlockSteps(world);
    expect(calls.map(([name]) => name)).toEqual([
      'setInteractions',
      'exitInteractions',
      'exitInteractionsMode',
      'onAddBlock',
    ]);
  });

  it('asks before dropping interaction changes; "Yes" resets them and the preview to the page and goes on', () => {
    const { world, calls } = addBlockWorld({ showInteractions: true, hasChanges: true, interactionsMode: true });
    addBlockSteps(world);
    expect(calls).toEqual([]);
    const question = world.openConfirm.mock.calls[0][0];
    expect(question).toMatchObject({
      title: 'Discard Interaction Changes',
      message: 'Discard interaction changes and add a block?',
    });
    question.onConfirm();
    expect(calls[0]).toEqual(['setInteractions', page.actions, page.triggers]);
    expect(calls.map(([name]) => name).slice(1)).toEqual([
      'syncInteractionsToPreview',
      'exitInteractions',
      'exitInteractionsMode',
      'onAddBlock',
      'openSidebar',
    ]);
  });
});
