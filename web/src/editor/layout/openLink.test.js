import { describe, expect, it, vi } from 'vitest';
import { linkKind, openAddress, openLink } from './openLink.js';

const fakeOpener = () => ({
  openUrl: vi.fn(async () => {}),
  openPath: vi.fn(async () => {}),
  revealItemInDir: vi.fn(async () => {}),
});

describe('link opener', () => {
  it.each([
    ['https://example.org/help', 'url'],
    ['HTTP://example.org', 'url'],
    ['file:///home/ana/site/story.html', 'url'],
    ['C:\\site\\story.html', 'path'],
    ['/home/ana/site/story.HTML', 'path'],
    ['C:\\site\\story.htm', 'reveal'],
    ['/home/ana/site/story.folvaren', 'reveal'],
    ['mailto:ana@example.org', 'reveal'],
  ])('%s is opened as %s', async (address, kind) => {
    expect(linkKind(address)).toBe(kind);
    const opener = fakeOpener();
    await openAddress(address, opener);
    const called = { url: opener.openUrl, path: opener.openPath, reveal: opener.revealItemInDir }[kind];
    expect(called).toHaveBeenCalledWith(address);
    const others = [opener.openUrl, opener.openPath, opener.revealItemInDir].filter((f) => f !== called);
    for (const other of others) expect(other).not.toHaveBeenCalled();
  });

  it('keeps the click from following the link; a failure is logged and told to the user', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const opener = {
      ...fakeOpener(),
      openPath: vi.fn(async () => Promise.reject('the file does not exist: /srv/story.html')),
    };
    const event = { preventDefault: vi.fn() };
    const told = vi.fn();
    await expect(openLink('/srv/story.html', opener, told)(event)).resolves.toBe(false);
    expect(event.preventDefault).toHaveBeenCalled();
    expect(error).toHaveBeenCalledWith('Error opening link:', 'the file does not exist: /srv/story.html');
    expect(told).toHaveBeenCalledWith('Failed to open /srv/story.html (the file does not exist: /srv/story.html)');
    await expect(openLink('/srv/story.html', fakeOpener(), told)(event)).resolves.toBe(true);
    expect(told).toHaveBeenCalledTimes(1);
    error.mockRestore();
  });
});
