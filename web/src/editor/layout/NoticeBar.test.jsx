// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import PropTypes from 'prop-types';
import { render } from '../testing/render.jsx';
import { useSnackbar } from './useSnackbar.js';
import { NoticeBar } from './NoticeBar.jsx';

let view;
afterEach(async () => {
  vi.useRealTimers();
  await view?.unmount();
  view = undefined;
});

function Host({ expose, opener }) {
  const bar = useSnackbar();
  Object.assign(expose, bar);
  return <NoticeBar state={bar.noticeState} opener={opener} />;
}
Host.propTypes = { expose: PropTypes.object.isRequired, opener: PropTypes.object };

async function mount(opener) {
  const expose = {};
  view = await render(<Host expose={expose} opener={opener} />);
  return expose;
}
const notice = () => document.querySelector('[data-testid="notice"]');

describe('notice bar', () => {
  it('shows a success notice for 3 seconds and clears it once closed', async () => {
    vi.useFakeTimers();
    const bar = await mount();
    await act(async () => bar.setSnackbarMessage('Page saved'));
    expect(notice().textContent).toContain('Page saved');
    expect(notice().className).toContain('filledSuccess');
    await act(async () => vi.advanceTimersByTime(2900));
    expect(notice()).not.toBeNull();
    await act(async () => vi.advanceTimersByTime(200));
    await act(async () => vi.advanceTimersByTime(1000));
    await act(async () => vi.advanceTimersByTime(1000));
    expect(notice()).toBeNull();
  });

  it('shows each later notice as it did the first', async () => {
    vi.useFakeTimers();
    const bar = await mount();
    for (const message of ['Page saved', 'Page published']) {
      await act(async () => bar.setSnackbarMessage(message));
      expect(notice().textContent).toBe(message);
      await act(async () => vi.advanceTimersByTime(3100));
      await act(async () => vi.advanceTimersByTime(1000));
      expect(notice(), message).toBeNull();
    }
  });

  it('shows errors in the error colour and ignores clicks elsewhere', async () => {
    vi.useFakeTimers();
    const bar = await mount();
    await act(async () => bar.setSnackbarError('Could not save', { duration: 60000 }));
    expect(notice().className).toContain('filledError');
    // The click-away listener starts listening on a zero timer; a notice
    // closed by the click would be gone once its closing transition is over.
    await act(async () => vi.advanceTimersByTime(10));
    await act(async () => document.body.dispatchEvent(new MouseEvent('click', { bubbles: true })));
    await act(async () => vi.advanceTimersByTime(1000));
    expect(notice()?.textContent).toContain('Could not save');
  });

  it('opens its link with the link opener', async () => {
    const opener = { openUrl: vi.fn(), openPath: vi.fn(async () => {}), revealItemInDir: vi.fn() };
    const bar = await mount(opener);
    await act(async () =>
      bar.setSnackbarMessage('Page published', {
        linkText: 'Open',
        linkUrl: '/home/ana/site/story.html',
        severity: 'success',
      }),
    );
    const link = notice().querySelector('a');
    expect(link.textContent).toBe('Open');
    await act(async () => link.click());
    expect(opener.openPath).toHaveBeenCalledWith('/home/ana/site/story.html');
  });

  it('tells the user when its link cannot be opened', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const opener = {
      openUrl: vi.fn(),
      openPath: vi.fn(async () => Promise.reject('no program for it')),
      revealItemInDir: vi.fn(),
    };
    const bar = await mount(opener);
    await act(async () =>
      bar.setSnackbarMessage('Page published', {
        linkText: 'Open',
        linkUrl: '/srv/site/story.html',
        severity: 'success',
      }),
    );
    await act(async () => notice().querySelector('a').click());
    expect(notice().textContent).toContain('Failed to open /srv/site/story.html (no program for it)');
    expect(notice().querySelector('a')).toBeNull();
    vi.restoreAllMocks();
  });

  it('shows no link unless both its text and address are given', async () => {
    const bar = await mount();
    await act(async () => bar.setSnackbarMessage('Saved', { linkText: 'Open' }));
    expect(notice().querySelector('a')).toBeNull();
  });
});
