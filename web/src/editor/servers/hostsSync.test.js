import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createHostsSync } from './hostsSync.js';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function setUp(initial = ['http://gis1']) {
  let urls = initial;
  const updateHosts = vi.fn(async () => null);
  const sync = createHostsSync({ readUrls: () => urls, updateHosts });
  return { sync, updateHosts, setUrls: (next) => (urls = next) };
}

describe('createHostsSync', () => {
  it('sends the addresses 100 ms after the first render', async () => {
    const { sync, updateHosts } = setUp();
    sync.urlsSeen(['http://gis1']);
    await vi.advanceTimersByTimeAsync(99);
    expect(updateHosts).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(updateHosts).toHaveBeenCalledWith(['http://gis1']);
  });

  it('turns a burst of edits into one call with the final list', async () => {
    const { sync, updateHosts, setUrls } = setUp();
    sync.urlsSeen(['http://gis1']);
    await vi.advanceTimersByTimeAsync(150);
    updateHosts.mockClear();
    for (const urls of [
      ['http://gis1', 'http://a'],
      ['http://gis1', 'http://ab'],
      ['http://gis1', 'http://abc'],
    ]) {
      setUrls(urls);
      sync.storeChanged();
      sync.urlsSeen(urls);
      await vi.advanceTimersByTimeAsync(50);
    }
    await vi.advanceTimersByTimeAsync(1000);
    expect(updateHosts.mock.calls).toEqual([[['http://gis1', 'http://abc']]]);
  });

  it('sends nothing for a render with the same addresses or a list already stored', async () => {
    const { sync, updateHosts } = setUp();
    sync.urlsSeen(['http://gis1']);
    await vi.advanceTimersByTimeAsync(500);
    sync.urlsSeen(['http://gis1']);
    sync.storeChanged();
    await vi.advanceTimersByTimeAsync(500);
    expect(updateHosts).toHaveBeenCalledTimes(1);
  });

  it('logs a failed update and tries again at the next change', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { sync, updateHosts } = setUp();
    updateHosts.mockRejectedValueOnce('Failed to write hosts config: Permission denied (os error 13)');
    sync.urlsSeen(['http://gis1']);
    await vi.advanceTimersByTimeAsync(100);
    expect(error).toHaveBeenCalledWith(
      'Failed to sync hostnames:',
      'Failed to write hosts config: Permission denied (os error 13)',
    );
    sync.storeChanged();
    await vi.advanceTimersByTimeAsync(300);
    expect(updateHosts).toHaveBeenCalledTimes(2);
  });

  it('sends a pending change at once when flushed', async () => {
    const { sync, updateHosts } = setUp();
    sync.storeChanged();
    sync.flush();
    await vi.advanceTimersByTimeAsync(0);
    expect(updateHosts).toHaveBeenCalledWith(['http://gis1']);
  });
});
