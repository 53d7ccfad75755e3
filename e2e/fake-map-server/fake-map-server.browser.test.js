// The stand-in map server itself: map list, embed scripts and 404s, as the
// editor and published pages reach it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startFakeMapServer } from './server.mjs';

let server;
beforeAll(async () => {
  server = await startFakeMapServer();
});
afterAll(() => server.close());

describe('fake map server', () => {
  it('lists its maps with centre and reference system, readable from another origin', async () => {
    const res = await fetch(`${server.url}embedded/maps`);
    expect(res.headers.get('access-control-allow-origin')).toBe('*');
    const body = await res.json();
    expect(body.maps.map((m) => m.name)).toEqual(['coast', 'hills', 'late', 'broken']);
    expect(body.maps[0]).toEqual({ name: 'coast', centre: { x: 1000, y: 2000, resolution: 50 }, crs: 'EPSG:3857' });
  });

  it.each([
    ['embedded/map/coast?controlTag=m1&callback=window.wmMount', 200, '"normal"'],
    ['kvx/embedded/map/late?controlTag=m1', 200, '"late"'],
    ['embedded/map/broken?controlTag=m1', 200, '"broken"'],
    ['embedded/map/elsewhere?controlTag=m1', 404, null],
    ['embedded/map/%E0%A4%A?controlTag=m1', 404, null],
  ])('answers %s with %i', async (path, status, behaviour) => {
    const res = await fetch(`${server.url}${path}`);
    expect(res.status).toBe(status);
    const text = await res.text();
    if (behaviour) {
      expect(res.headers.get('content-type')).toBe('text/javascript');
      expect(text).toContain('window.ol = ol;');
      expect(text.trimEnd().endsWith(`, ${behaviour});`)).toBe(true);
      expect(text).toContain('"controlTag":"m1"');
    }
  });

  it('records the requests it answers', async () => {
    await fetch(`${server.url}embedded/map/hills?controlTag=abc&x=1`);
    expect(server.embedRequests('hills').at(-1).query).toEqual({ controlTag: 'abc', x: '1' });
  });
});
