import { describe, expect, it, vi } from 'vitest';
import { spyOnConsole } from './consoleSpies.js';
import { memoryStorage } from '../testing/fixtures.js';
import { STARTUP_HOSTS_KEY, StartupHosts } from './startupHosts.js';

const logged = spyOnConsole();

function setUp(initial = {}) {
  const session = memoryStorage(initial);
  return { session, hosts: new StartupHosts(() => session) };
}

describe('StartupHosts', () => {
  it('asks once for concurrent callers and keeps the first answer for the run', async () => {
    const { session, hosts } = setUp();
    let answer = ['gis1'];
    const fetchHosts = vi.fn(async () => answer);
    expect(hosts.current()).toBeUndefined();
    const [first, second] = await Promise.all([hosts.load(fetchHosts), hosts.load(fetchHosts)]);
    expect(first).toEqual(['gis1']);
    expect(second).toBe(first);
    answer = ['gis1', 'gis2'];
    expect(await hosts.load(fetchHosts)).toEqual(['gis1']);
    expect(fetchHosts).toHaveBeenCalledTimes(1);
    expect(session.getItem(STARTUP_HOSTS_KEY)).toBe('["gis1"]');
  });

  it('takes the session copy after a reload of the web view without asking again', async () => {
    const { hosts } = setUp({ [STARTUP_HOSTS_KEY]: '["gis1"]' });
    const fetchHosts = vi.fn(async () => ['gis1', 'gis2']);
    expect(hosts.current()).toEqual(['gis1']);
    expect(await hosts.load(fetchHosts)).toEqual(['gis1']);
    expect(fetchHosts).not.toHaveBeenCalled();
  });

  it.each([
    ['broken JSON', '[gis1'],
    ['not a list of texts', '{"hostnames":["gis1"]}'],
  ])('warns about a session copy with %s and asks the native side', async (_name, text) => {
    const { hosts } = setUp({ [STARTUP_HOSTS_KEY]: text });
    expect(hosts.current()).toBeUndefined();
    expect(logged.warn).toHaveBeenCalledWith('[useCspHosts] Failed to parse sessionStorage:', expect.any(Error));
    expect(await hosts.load(async () => ['gis3'])).toEqual(['gis3']);
  });

  it.each([
    ['a failed command', () => Promise.reject('Failed to parse hosts config: missing field `hostnames`')],
    ['an answer that is no list', async () => ({ hostnames: [] })],
  ])('takes an empty list after %s', async (_name, fetchHosts) => {
    const { session, hosts } = setUp();
    expect(await hosts.load(fetchHosts)).toEqual([]);
    expect(logged.error.mock.calls[0][0]).toBe('[useCspHosts] Failed to get CSP hosts:');
    expect(session.getItem(STARTUP_HOSTS_KEY)).toBe('[]');
  });

  it('still answers when session storage refuses the copy', async () => {
    const { session, hosts } = setUp();
    session.setItem = () => {
      throw new Error('denied');
    };
    expect(await hosts.load(async () => ['gis1'])).toEqual(['gis1']);
    expect(logged.warn).toHaveBeenCalledWith('[useCspHosts] Failed to write to sessionStorage:', expect.any(Error));
    expect(hosts.current()).toEqual(['gis1']);
  });
});
