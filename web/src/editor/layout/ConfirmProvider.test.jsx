// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import PropTypes from 'prop-types';
import { render, settle } from '../testing/render.jsx';
import { ConfirmProvider, ConfirmQuestion, useConfirm } from './ConfirmProvider.jsx';

const t = (_key, text) => text;
let view;
afterEach(async () => {
  await view?.unmount();
  view = undefined;
  vi.useRealTimers();
});

function Asker({ expose }) {
  expose.openConfirm = useConfirm();
  return <ConfirmQuestion />;
}
Asker.propTypes = { expose: PropTypes.object.isRequired };

async function ask(options) {
  const expose = {};
  view = await render(
    <ConfirmProvider t={t}>
      <Asker expose={expose} />
    </ConfirmProvider>,
  );
  await act(async () => expose.openConfirm(options));
  await settle();
}

const dialog = () => document.querySelector('[role="dialog"]');
const answer = (which) => act(async () => document.querySelector(`[data-testid="confirm-${which}"]`).click());

describe('confirmation dialog', () => {
  it('shows title and message, confirm before cancel, cancel focused and filled by default', async () => {
    await ask({ title: 'Delete', message: 'Delete it?' });
    expect(document.getElementById('alert-dialog-title').textContent).toBe('Delete');
    expect(document.getElementById('alert-dialog-description').textContent).toBe('Delete it?');
    const buttons = [...dialog().querySelectorAll('button')].map((b) => b.textContent);
    expect(buttons).toEqual(['Yes', 'No']);
    expect(document.activeElement.textContent).toBe('No');
    expect(document.querySelector('[data-testid="confirm-no"]').className).toContain('contained');
    expect(document.querySelector('[data-testid="confirm-yes"]').className).toContain('outlined');
  });

  it.each([
    ['Yes', 'yes', 'onConfirm'],
    ['No', 'no', 'onCancel'],
  ])('%s calls %s only and closes the dialog', async (_label, which, called) => {
    // The dialog leaves after its closing transition: its timers run on a
    // clock the test moves, so a slow machine cannot outrun the check.
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const handlers = { onConfirm: vi.fn(), onCancel: vi.fn() };
    await ask({ title: 'Q', message: 'M', defaultAction: 'confirm', ...handlers });
    await answer(which);
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(handlers[called]).toHaveBeenCalledTimes(1);
    expect(Object.values(handlers).reduce((n, f) => n + f.mock.calls.length, 0)).toBe(1);
    expect(document.getElementById('alert-dialog-title')).toBeNull();
  });

  it('asks each later question as it asked the first', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const expose = {};
    view = await render(
      <ConfirmProvider t={t}>
        <Asker expose={expose} />
      </ConfirmProvider>,
    );
    for (const [title, which, called] of [
      ['First', 'yes', 'onConfirm'],
      ['Second', 'no', 'onCancel'],
    ]) {
      const handlers = { onConfirm: vi.fn(), onCancel: vi.fn() };
      await act(async () => expose.openConfirm({ title, message: 'M', ...handlers }));
      await settle();
      expect(document.getElementById('alert-dialog-title').textContent).toBe(title);
      await answer(which);
      await act(() => vi.advanceTimersByTimeAsync(1000));
      expect(handlers[called], title).toHaveBeenCalledTimes(1);
      expect(document.getElementById('alert-dialog-title'), title).toBeNull();
    }
  });

  it('counts Escape as cancel and takes its own labels', async () => {
    const onCancel = vi.fn();
    await ask({ title: 'Q', message: 'M', onCancel, confirmLabel: 'Discard', closeLabel: 'Keep' });
    expect([...dialog().querySelectorAll('button')].map((b) => b.textContent)).toEqual(['Discard', 'Keep']);
    await act(async () => {
      document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    expect(onCancel).toHaveBeenCalledTimes(1);
  });

  it('throws its fixed text outside its provider', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(render(<Asker expose={{}} />)).rejects.toThrow('useConfirm must be used within a ConfirmProvider');
    vi.restoreAllMocks();
  });
});
