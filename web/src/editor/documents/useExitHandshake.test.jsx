// @vitest-environment jsdom
import { describe, expect, it, vi } from 'vitest';
import PropTypes from 'prop-types';
import { createRoot } from 'react-dom/client';
import { render, settle } from '../testing/render.jsx';
import { ShellProvider } from '../shell/ShellProvider.jsx';
import { BackendProvider } from '../backend/BackendProvider.jsx';
import { useExitHandshake } from './useExitHandshake.js';

const t = (_key, text) => text;

function Handshake({ unsavedChanges, openConfirm }) {
  useExitHandshake(unsavedChanges, t, openConfirm);
  return null;
}
Handshake.propTypes = { unsavedChanges: PropTypes.bool.isRequired, openConfirm: PropTypes.func.isRequired };

// A shell with one event channel: `emit` calls the listeners of that name.
function shellWithEvents() {
  const listeners = new Map();
  const invoke = vi.fn(async () => null);
  const shell = {
    invoke,
    listen: vi.fn(async (event, handler) => {
      listeners.set(handler, event);
      return () => listeners.delete(handler);
    }),
    loadStore: vi.fn(),
    setTitle: vi.fn(),
    getVersion: vi.fn(async () => '0.1.0'),
  };
  const emit = (event) =>
    [...listeners].filter(([, name]) => name === event).forEach(([handler]) => handler({ payload: null }));
  return { shell, invoke, emit, listeners };
}

const tree = (shell, props) => (
  <ShellProvider shell={shell}>
    <BackendProvider invoke={shell.invoke} getVersion={shell.getVersion}>
      <Handshake {...props} />
    </BackendProvider>
  </ShellProvider>
);

describe('useExitHandshake', () => {
  it('listens from the moment the editor is drawn, before any later task', async () => {
    const { shell } = shellWithEvents();
    const container = document.createElement('div');
    document.body.appendChild(container);
    // Read when the drawing reaches the document: before the next task, so
    // before effects that wait for one.
    const listeningWhenDrawn = new Promise((resolve) => {
      new MutationObserver((_records, observer) => {
        observer.disconnect();
        resolve(shell.listen.mock.calls.length);
      }).observe(container, { childList: true });
    });
    const actEnvironment = globalThis.IS_REACT_ACT_ENVIRONMENT;
    globalThis.IS_REACT_ACT_ENVIRONMENT = false;
    const root = createRoot(container);
    try {
      root.render(
        <>
          {tree(shell, { unsavedChanges: true, openConfirm: vi.fn() })}
          <p>drawn</p>
        </>,
      );
      expect(await listeningWhenDrawn).toBe(1);
    } finally {
      root.unmount();
      container.remove();
      globalThis.IS_REACT_ACT_ENVIRONMENT = actEnvironment;
    }
  });

  it.each([
    {
      name: 'no unsaved changes: leaves at once, without a question',
      unsaved: false,
      answer: undefined,
      command: 'confirm_exit',
      asked: false,
    },
    {
      name: 'unsaved changes and "Yes": leaves',
      unsaved: true,
      answer: 'onConfirm',
      command: 'confirm_exit',
      asked: true,
    },
    { name: 'unsaved changes and "No": stays', unsaved: true, answer: 'onCancel', command: 'cancel_exit', asked: true },
  ])('$name', async ({ unsaved, answer, command, asked }) => {
    const { shell, invoke, emit } = shellWithEvents();
    const openConfirm = vi.fn((options) => options[answer]());
    const view = await render(tree(shell, { unsavedChanges: unsaved, openConfirm }));
    await settle();
    emit('app-exit-requested');
    await settle();
    expect(openConfirm).toHaveBeenCalledTimes(asked ? 1 : 0);
    if (asked) {
      expect(openConfirm.mock.calls[0][0]).toMatchObject({
        title: 'Exit Folvaren',
        message: 'You have unsaved changes. Proceed to exit without saving changes?',
        defaultAction: 'cancel',
      });
    }
    expect(invoke.mock.calls).toEqual([[command]]);
    await view.unmount();
  });

  it('keeps one listener that follows the unsaved flag and is removed on unmount', async () => {
    const { shell, invoke, emit, listeners } = shellWithEvents();
    const openConfirm = vi.fn((options) => options.onCancel());
    const view = await render(tree(shell, { unsavedChanges: false, openConfirm }));
    await view.rerender(tree(shell, { unsavedChanges: true, openConfirm }));
    await settle();
    expect(listeners.size).toBe(1);
    emit('app-exit-requested');
    emit('app-exit-requested');
    await settle();
    expect(invoke.mock.calls).toEqual([['cancel_exit'], ['cancel_exit']]);
    await view.unmount();
    expect(listeners.size).toBe(0);
  });
});
