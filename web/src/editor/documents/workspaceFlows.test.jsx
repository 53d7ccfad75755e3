// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorPerTest } from '../testing/startEditor.jsx';
import { settle } from '../testing/render.jsx';

const start = editorPerTest({ beforeEach, afterEach, vi });

describe('document flows in the editor', () => {
  it('the editor answers a close request of an untouched page by leaving', async () => {
    const editor = await start();
    const exitListeners = editor.shell.listen.mock.calls.filter(([event]) => event === 'app-exit-requested');
    expect(exitListeners).toHaveLength(1);
    exitListeners[0][1]({ payload: null });
    await settle();
    expect(editor.calls).toContain('confirm_exit');
    expect(editor.calls).not.toContain('cancel_exit');
  });
});
