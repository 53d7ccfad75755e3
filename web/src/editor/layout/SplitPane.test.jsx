// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { render, settle } from '../testing/render.jsx';
import { SplitPane } from './SplitPane.jsx';

let view;
beforeEach(() => {
  Object.defineProperty(document.documentElement, 'clientWidth', { value: 1280, configurable: true });
});
afterEach(async () => {
  vi.useRealTimers();
  await view?.unmount();
  view = undefined;
});

async function openPane(stored = 480) {
  const settings = { getSplit: vi.fn(async () => stored), setSplit: vi.fn(async () => {}) };
  view = await render(
    <SplitPane
      editorOpen
      height="500px"
      shift={0}
      minWidth={480}
      barWidth={5}
      windowSettings={settings}
      left={<span>code</span>}
      right={<iframe id="preview" title="Preview" />}
    />,
  );
  await settle();
  return { settings, pane: document.getElementById('editor'), bar: document.getElementById('resizer') };
}

const mouse = (target, type, init = {}) =>
  act(async () => {
    target.dispatchEvent(new MouseEvent(type, { bubbles: true, button: 0, ...init }));
  });

describe('split pane with its resize bar', () => {
  it('restores the stored width when the bar is shown', async () => {
    const { pane } = await openPane(700);
    expect(pane.style.flexBasis).toBe('700px');
  });

  it('follows the mouse, never narrower than the minimum, and stores the width 300 ms after the release', async () => {
    const { pane, bar, settings } = await openPane();
    vi.useFakeTimers();
    await mouse(bar, 'mousedown', { clientX: 480, detail: 1 });
    expect(bar.classList.contains('wide')).toBe(true);
    expect(document.body.style.cursor).toBe('col-resize');
    expect(pane.style.pointerEvents).toBe('none');
    expect(document.querySelector('[data-resize-overlay]')).not.toBeNull();
    await mouse(document, 'mousemove', { clientX: 720 });
    expect(pane.style.flexBasis).toBe('720px');
    await mouse(document, 'mousemove', { clientX: 300 });
    expect(pane.style.flexBasis).toBe('720px');
    await mouse(document, 'mouseup', { clientX: 300 });
    expect(document.querySelector('[data-resize-overlay]')).toBeNull();
    expect(bar.classList.contains('wide')).toBe(false);
    expect(pane.style.pointerEvents).toBe('');
    expect(settings.setSplit).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(300));
    expect(settings.setSplit).toHaveBeenCalledTimes(1);
    expect(settings.setSplit).toHaveBeenCalledWith(480);
  });

  it('stores only the last of a burst of resizes', async () => {
    const { bar, settings } = await openPane();
    vi.useFakeTimers();
    for (const x of [600, 650, 700]) {
      await mouse(bar, 'mousedown', { detail: 1 });
      await mouse(document, 'mousemove', { clientX: x });
      await mouse(document, 'mouseup');
      await act(async () => vi.advanceTimersByTime(100));
    }
    await act(async () => vi.advanceTimersByTime(300));
    expect(settings.setSplit.mock.calls).toEqual([[700]]);
  });

  it('ends the resize without storing when the mouse leaves the page', async () => {
    const { bar, settings } = await openPane();
    vi.useFakeTimers();
    await mouse(bar, 'mousedown', { detail: 1 });
    await mouse(document, 'mousemove', { clientX: 650 });
    await mouse(document.documentElement, 'mouseleave');
    await act(async () => vi.advanceTimersByTime(400));
    expect(settings.setSplit).not.toHaveBeenCalled();
    expect(bar.classList.contains('wide')).toBe(false);
  });

  it('shares the window evenly on a double click', async () => {
    const { pane, bar, settings } = await openPane();
    vi.useFakeTimers();
    await mouse(bar, 'dblclick');
    expect(pane.style.flexBasis).toBe('635px');
    await act(async () => vi.advanceTimersByTime(300));
    expect(settings.setSplit).toHaveBeenLastCalledWith(635);
  });

  it('hides the code editor side and its bar while the editor is closed', async () => {
    const settings = { getSplit: vi.fn(async () => 480), setSplit: vi.fn() };
    view = await render(
      <SplitPane
        editorOpen={false}
        height="500px"
        shift={400}
        minWidth={480}
        barWidth={5}
        windowSettings={settings}
        right={<div />}
      />,
    );
    expect(document.getElementById('editor').style.display).toBe('none');
    expect(document.getElementById('resizer')).toBeNull();
    expect(settings.getSplit).not.toHaveBeenCalled();
  });
});
