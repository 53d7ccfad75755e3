// @vitest-environment jsdom
import { act } from 'react';
import PropTypes from 'prop-types';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { render, settle } from '../testing/render.jsx';
import { BLOCK_TYPES, configDocument, recordingSessionCopy } from '../testing/fixtures.js';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { AppStateProvider, useAppState } from '../state/AppStateProvider.jsx';
import { createInitialState } from '../state/initialState.js';
import { useGetServerMaps } from './useGetServerMaps.js';
import { MAP_LIST_TIMEOUT_MS } from './serverMaps.js';
import { MAP_LIST_MAX_BYTES, MAP_LIST_MAX_ENTRIES } from './mapListLimits.js';

// A fetch whose answers the test gives, per request, in any order.
function controlledFetch() {
  const requests = [];
  const fetchImpl = vi.fn(
    (url) =>
      new Promise((resolve, reject) => {
        requests.push({
          url,
          answer: (body) => resolve(new Response(typeof body === 'string' ? body : JSON.stringify(body))),
          status: (statusText) => resolve(new Response('{}', { status: 503, statusText })),
          fail: (error) => reject(error),
        });
      }),
  );
  return { fetchImpl, requests };
}

function Probe({ server, onError, fetchImpl, into }) {
  const [maps, loading, refresh, notice] = useGetServerMaps(server, onError, undefined, { fetchImpl });
  into.current = { maps, loading, refresh, notice, app: useAppState() };
  return null;
}
Probe.propTypes = {
  server: PropTypes.string,
  onError: PropTypes.func,
  fetchImpl: PropTypes.func,
  into: PropTypes.object,
};

let view;
beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(async () => {
  await view?.unmount();
  view = null;
  vi.restoreAllMocks();
});

const coast = { name: 'coast', centre: { x: 1, y: 2, resolution: 50 }, crs: 3857 };
const hills = { name: 'hills', centre: { x: 3, y: 4, resolution: 20 }, crs: 27700 };

async function mount(props) {
  const into = { current: null };
  const tree = (p) => (
    <DebugProvider env="prod">
      <AppStateProvider
        blockTypes={BLOCK_TYPES}
        initialState={createInitialState(configDocument(), 'en-GB')}
        sessionCopy={recordingSessionCopy().sessionCopy}
      >
        <Probe into={into} {...p} />
      </AppStateProvider>
    </DebugProvider>
  );
  view = await render(tree(props));
  return { into, rerender: (next) => view.rerender(tree({ ...props, ...next })) };
}

const answer = (request, body) => act(async () => request.answer(body));

describe('useGetServerMaps', () => {
  it('asks for nothing without a server', async () => {
    const { fetchImpl } = controlledFetch();
    const { into } = await mount({ server: '', fetchImpl });
    expect(into.current.maps).toEqual([]);
    expect(into.current.loading).toBe(false);
    await act(async () => into.current.refresh());
    expect(fetchImpl).not.toHaveBeenCalled();
  });

  it('loads the list, caches it under the address as given, and serves the next form from the cache', async () => {
    const { fetchImpl, requests } = controlledFetch();
    const { into, rerender } = await mount({ server: 'http://gis', fetchImpl });
    expect(into.current.loading).toBe(true);
    expect(requests.map((r) => r.url)).toEqual(['http://gis/embedded/maps']);
    await answer(requests[0], [hills, coast]);
    expect(into.current).toMatchObject({ maps: [coast, hills], loading: false });
    expect(into.current.app.getMapsCache('http://gis')).toEqual([coast, hills]);
    expect(into.current.app.getMapsCache('http://gis/')).toEqual([]);

    await rerender({ server: '' });
    await rerender({ server: 'http://gis' });
    expect(into.current).toMatchObject({ maps: [coast, hills], loading: false });
    expect(requests).toHaveLength(1);
  });

  it('fetches afresh after Refresh, and from then on never takes the cache', async () => {
    const { fetchImpl, requests } = controlledFetch();
    const { into, rerender } = await mount({ server: 'http://gis/', fetchImpl });
    await answer(requests[0], { maps: [coast] });
    await act(async () => into.current.refresh());
    expect(requests.map((r) => r.url)).toEqual(['http://gis/embedded/maps', 'http://gis/embedded/maps']);
    await answer(requests[1], { maps: [coast, hills] });
    expect(into.current.app.getMapsCache('http://gis/')).toEqual([coast, hills]);
    await rerender({ server: '' });
    await rerender({ server: 'http://gis/' });
    expect(requests).toHaveLength(3);
  });

  it.each([
    ['an error status', (r) => r.status('Service Unavailable'), 'Failed to fetch maps: Service Unavailable'],
    ['a network failure', (r) => r.fail(new TypeError('Load failed')), 'Load failed'],
    ['a body that is not a list', (r) => r.answer({ maps: 7 }), 'The map list is not a list'],
  ])(
    'on %s: empty list, console error, and the handler hears the message and address',
    async (_name, fail, message) => {
      const { fetchImpl, requests } = controlledFetch();
      const onError = vi.fn();
      const { into } = await mount({ server: 'http://down', fetchImpl, onError });
      await act(async () => fail(requests[0]));
      expect(into.current).toMatchObject({ maps: [], loading: false });
      expect(onError).toHaveBeenCalledWith(message, 'http://down');
      expect(console.error).toHaveBeenCalledWith('Error fetching maps:', expect.any(Error));
    },
  );

  it('gives up on a server that does not answer in time, as on a failure, and can be asked again', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      const { fetchImpl, requests } = controlledFetch();
      const onError = vi.fn();
      const { into } = await mount({ server: 'http://silent', fetchImpl, onError });
      expect(into.current.loading).toBe(true);
      await act(async () => vi.advanceTimersByTimeAsync(MAP_LIST_TIMEOUT_MS - 1));
      expect(into.current.loading).toBe(true);
      await act(async () => vi.advanceTimersByTimeAsync(1));
      expect(into.current).toMatchObject({ maps: [], loading: false });
      expect(onError).toHaveBeenCalledWith('Failed to fetch maps: no answer within 20 s', 'http://silent');
      expect(fetchImpl.mock.calls[0][1].signal.aborted).toBe(true);
      await act(async () => into.current.refresh());
      await answer(requests[1], [coast]);
      expect(into.current).toMatchObject({ maps: [coast], loading: false });
    } finally {
      vi.useRealTimers();
    }
  });

  it('warns when a failure has no handler', async () => {
    const { fetchImpl, requests } = controlledFetch();
    await mount({ server: 'http://down', fetchImpl });
    await act(async () => requests[0].status('Bad Gateway'));
    expect(console.warn).toHaveBeenCalledWith('No error handler set for useGetServerMaps hook.', expect.any(Error));
  });

  describe('a late answer for a server no longer chosen', () => {
    it("neither replaces the chosen server's list nor ends its loading, but fills the cache under its own address", async () => {
      const { fetchImpl, requests } = controlledFetch();
      const { into, rerender } = await mount({ server: 'http://old', fetchImpl });
      await rerender({ server: 'http://new' });
      await answer(requests[0], [coast]);
      expect(into.current).toMatchObject({ maps: [], loading: true });
      expect(into.current.app.getMapsCache('http://old')).toEqual([coast]);
      await answer(requests[1], [hills]);
      expect(into.current).toMatchObject({ maps: [hills], loading: false });
    });

    it("arriving after the chosen server's own answer leaves that list in place", async () => {
      const { fetchImpl, requests } = controlledFetch();
      const { into, rerender } = await mount({ server: 'http://old', fetchImpl });
      await rerender({ server: 'http://new' });
      await answer(requests[1], [hills]);
      await answer(requests[0], [coast]);
      await settle();
      expect(into.current).toMatchObject({ maps: [hills], loading: false });
    });

    it('failing reports nothing to the form', async () => {
      const { fetchImpl, requests } = controlledFetch();
      const onError = vi.fn();
      const { into, rerender } = await mount({ server: 'http://old', fetchImpl, onError });
      await rerender({ server: 'http://new' });
      await act(async () => requests[0].fail(new TypeError('Load failed')));
      expect(onError).not.toHaveBeenCalled();
      expect(into.current.loading).toBe(true);
    });
  });

  describe('a list beyond the limits', () => {
    const many = (count) =>
      Array.from({ length: count }, (_, i) => ({
        name: `map-${String(i).padStart(5, '0')}`,
        centre: null,
        crs: 27700,
      }));

    it('caches only the first entries of a long list, and every form taking it says it was cut', async () => {
      const { fetchImpl, requests } = controlledFetch();
      const { into, rerender } = await mount({ server: 'http://many', fetchImpl });
      await answer(requests[0], { maps: many(MAP_LIST_MAX_ENTRIES + 1) });
      expect(into.current).toMatchObject({ loading: false, notice: 'cut' });
      expect(into.current.maps).toHaveLength(MAP_LIST_MAX_ENTRIES);
      expect(into.current.app.getMapsCache('http://many')).toHaveLength(MAP_LIST_MAX_ENTRIES);

      await rerender({ server: '' });
      expect(into.current.notice).toBe(null);
      await rerender({ server: 'http://many' });
      expect(into.current).toMatchObject({ loading: false, notice: 'cut' });
      expect(requests).toHaveLength(1);
    });

    it('gives an answer above the byte limit no list and no server failure, only its notice', async () => {
      const { fetchImpl, requests } = controlledFetch();
      const onError = vi.fn();
      const { into } = await mount({ server: 'http://huge', fetchImpl, onError });
      await answer(requests[0], JSON.stringify(many(3)).padEnd(MAP_LIST_MAX_BYTES + 1, ' '));
      expect(into.current).toMatchObject({ maps: [], loading: false, notice: 'too-large' });
      expect(onError).not.toHaveBeenCalled();
      expect(into.current.app.getMapsCache('http://huge')).toEqual([]);
    });

    it('refuses a cached list longer than the limit, left by another build, and asks the server', async () => {
      const { fetchImpl, requests } = controlledFetch();
      const { into, rerender } = await mount({ server: '', fetchImpl });
      await act(async () => into.current.app.setMapsCache('http://old', many(MAP_LIST_MAX_ENTRIES + 1)));
      await rerender({ server: 'http://old' });
      expect(into.current).toMatchObject({ maps: [], loading: true });
      expect(requests.map((r) => r.url)).toEqual(['http://old/embedded/maps']);
      await answer(requests[0], [coast]);
      expect(into.current).toMatchObject({ maps: [coast], loading: false, notice: null });
      expect(into.current.app.getMapsCache('http://old')).toEqual([coast]);
    });
  });
});
