import { afterEach, describe, expect, it, vi } from 'vitest';
import { createNoticeState } from '../layout/noticeState.js';
import { createOpenProgress, OPEN_PROGRESS_DELAY } from './openProgress.js';

const t = (_key, text) => text;

// The progress of one open, told through a real notice state.
function progressOf(pagePath = '/pages/story.folvaren') {
  const notices = createNoticeState();
  const progress = createOpenProgress({ notify: notices.show, dismiss: notices.dismiss, t, pagePath });
  return { notices, progress };
}

afterEach(() => vi.useRealTimers());

describe('open progress', () => {
  it('says nothing of an open that ends within a moment', () => {
    vi.useFakeTimers();
    const { notices, progress } = progressOf();
    vi.advanceTimersByTime(OPEN_PROGRESS_DELAY - 1);
    progress.read(3);
    progress.end();
    vi.advanceTimersByTime(10000);
    expect(notices.get().open).toBe(false);
  });

  it('names the file being read once the open takes longer, then its blocks, until the page is shown', () => {
    vi.useFakeTimers();
    const { notices, progress } = progressOf();
    vi.advanceTimersByTime(OPEN_PROGRESS_DELAY);
    expect(notices.get()).toMatchObject({ open: true, severity: 'info', message: 'Reading story.folvaren…' });
    progress.read(5000);
    expect(notices.get().message).toBe('Laying out story.folvaren: 5000 blocks…');
    progress.end();
    expect(notices.get().open).toBe(false);
  });

  it('leaves a notice shown since in place, and tells nothing more after its end', () => {
    vi.useFakeTimers();
    const { notices, progress } = progressOf();
    vi.advanceTimersByTime(OPEN_PROGRESS_DELAY);
    notices.show('Media too large to show are shown as the placeholder: clip.webm', { severity: 'warning' });
    progress.end();
    progress.read(2);
    expect(notices.get()).toMatchObject({ open: true, severity: 'warning' });
    expect(notices.get().message).toMatch(/^Media too large/);
  });
});
