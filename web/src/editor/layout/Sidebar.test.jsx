// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { render } from '../testing/render.jsx';
import { Sidebar } from './Sidebar.jsx';

let view;
afterEach(async () => {
  vi.useRealTimers();
  await view?.unmount();
  view = undefined;
});

const sidebar = (blockPreview) => (
  <Sidebar open toolbarHeight={40} width={400} blockPreview={blockPreview}>
    <label className="MuiFormControlLabel-root">Title</label>
    <input id="field" />
  </Sidebar>
);
const preview = () => document.querySelector('[data-testid="block-preview"]');

describe('sidebar', () => {
  it('shows a block preview only once it has been set for 500 ms, and drops it at once when cleared', async () => {
    vi.useFakeTimers();
    view = await render(sidebar(<img alt="banner" />));
    await act(async () => vi.advanceTimersByTime(499));
    expect(preview()).toBeNull();
    await act(async () => vi.advanceTimersByTime(1));
    expect(preview().querySelector('img').alt).toBe('banner');
    await view.rerender(sidebar(null));
    expect(preview()).toBeNull();
  });

  it('a preview replaced within the delay waits again', async () => {
    vi.useFakeTimers();
    view = await render(sidebar(<img alt="first" />));
    await act(async () => vi.advanceTimersByTime(400));
    await view.rerender(sidebar(<img alt="second" />));
    await act(async () => vi.advanceTimersByTime(400));
    expect(preview()).toBeNull();
    await act(async () => vi.advanceTimersByTime(100));
    expect(preview().querySelector('img').alt).toBe('second');
  });

  it('sits below the toolbar at the configured width', async () => {
    view = await render(sidebar(null));
    const paper = document.querySelector('.MuiDrawer-paper');
    const style = getComputedStyle(paper);
    expect(style.top).toBe('40px');
    expect(style.width).toBe('400px');
  });

  it.each([
    ['a form-control label', '.MuiFormControlLabel-root', true],
    ['the drawer paper', '.MuiDrawer-paper', true],
    ['an input', '#field', false],
  ])('a press on %s is stopped: %s', async (_name, selector, stopped) => {
    view = await render(sidebar(null));
    const event = new MouseEvent('mousedown', { bubbles: true, cancelable: true });
    document.querySelector(selector).dispatchEvent(event);
    expect(event.defaultPrevented).toBe(stopped);
  });

  it('slides in at its first opening as at later ones, and keeps its content drawn while closed', async () => {
    const drawer = (open) => (
      <Sidebar open={open} toolbarHeight={40} width={400}>
        <input id="field" />
      </Sidebar>
    );
    const paper = () => document.querySelector('#sidebar .MuiDrawer-paper');
    view = await render(drawer(false));
    expect(document.querySelector('#sidebar').dataset.open).toBe('false');
    expect(paper()).toBeNull();
    for (const turn of ['first', 'second']) {
      await view.rerender(drawer(true));
      expect(document.querySelector('#sidebar').dataset.open, turn).toBe('true');
      expect(paper().style.transition, turn).toContain('transform');
      await view.rerender(drawer(false));
      expect(document.querySelector('#sidebar').dataset.open, turn).toBe('false');
      expect(document.querySelector('#field'), turn).not.toBeNull();
    }
  });

  it("keeps the web view's context menu off the sidebar", async () => {
    view = await render(sidebar(null));
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.querySelector('#field').dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
  });
});
