import { describe, expect, it, vi } from 'vitest';
import { hashString } from '../../shared/messages.js';
import { webmapEmbedUrl } from './embedUrl.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { HeadRenderer, triggerIndex } from './headData.js';

const map = (extra = {}) => ({
  id: 'el-1',
  map: 'Lakes',
  server: 'https://maps.example',
  coords: { x: 100.5, y: '200' },
  resolution: 50,
  ...extra,
});
const QUERY =
  'controlTag=el-1&errorcallback=window.wmErrorCallback&x=100.5&y=200&resolution=50' +
  '&callback=window.wmMount&layersLoadedCallback=window.wmLoaded';

describe('embed addresses', () => {
  it.each([
    ['a server without a path', map(), `https://maps.example/embedded/map/Lakes?${QUERY}`],
    [
      'a server with a path',
      map({ server: 'https://maps.example/gis' }),
      `https://maps.example/gis/embedded/map/Lakes?${QUERY}`,
    ],
    [
      'a server ending in "/"',
      map({ server: 'https://maps.example/gis/' }),
      `https://maps.example/gis/embedded/map/Lakes?${QUERY}`,
    ],
    [
      'a bare server ending in "/"',
      map({ server: 'https://maps.example/' }),
      `https://maps.example/embedded/map/Lakes?${QUERY}`,
    ],
    [
      'port 80 keeps the server port',
      map({ server: 'http://maps.example:9000', port: 80 }),
      `http://maps.example:9000/embedded/map/Lakes?${QUERY}`,
    ],
    [
      'port 8080 replaces it',
      map({ server: 'http://maps.example:9000/gis', port: 8080 }),
      `http://maps.example:8080/gis/embedded/map/Lakes?${QUERY}`,
    ],
    [
      'a map name with "/", "?", "#" and a blank',
      map({ map: 'a/b?c#d e' }),
      `https://maps.example/embedded/map/a%2Fb%3Fc%23d%20e?${QUERY}`,
    ],
    [
      'a base layer and a blank in a value',
      map({ baseLayer: 'Open Street' }),
      `https://maps.example/embedded/map/Lakes?baseLayer=Open+Street&${QUERY}`,
    ],
    [
      'switches on',
      map({ featureinformation: true, layerswitcher: false, popup: false, scaleline: true }),
      `https://maps.example/embedded/map/Lakes?${QUERY}&controls=featureinformation%2Cscaleline`,
    ],
    [
      'a controls list',
      map({ controls: ['popup', 'layerswitcher'], scaleline: true }),
      `https://maps.example/embedded/map/Lakes?${QUERY}&controls=popup%2Clayerswitcher`,
    ],
  ])('%s', (_label, record, url) => {
    expect(webmapEmbedUrl(record)).toEqual({ hash: hashString(url), url });
  });

  describe('a port that is not a whole number from 1 to 65535 is ignored with a warning', () => {
    const trusted = 'https://maps.trusted.example';
    it.each([
      ['a host after the port', '1@evil.example'],
      ['a host and path after the port', '1@evil.example/x?'],
      ['a path after the port', '8080/../elsewhere'],
      ['a blank around the digits', ' 8080'],
      ['a sign', '+8080'],
      ['a fraction', 8080.5],
      ['a fraction as text', '8080.5'],
      ['0', 0],
      ['a port beyond 65535', 65536],
      ['a port beyond 65535 as text', '65536'],
      ['a negative number', -443],
      ['a list', [8080]],
      ['a record', { port: 8080 }],
      ['true', true],
    ])('%s', (_label, port) => {
      const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
      const { url } = webmapEmbedUrl(map({ server: trusted, port }));
      expect(url).toBe(`${trusted}/embedded/map/Lakes?${QUERY}`);
      expect(new URL(url).host).toBe('maps.trusted.example');
      expect(warn).toHaveBeenCalledWith(expect.stringContaining('port'), port);
      warn.mockRestore();
    });

    it.each([
      ['a number', 8443, 'https://maps.trusted.example:8443'],
      ['text of digits', '8443', 'https://maps.trusted.example:8443'],
      ['the highest port', '65535', 'https://maps.trusted.example:65535'],
      ['port 1', 1, 'https://maps.trusted.example:1'],
    ])('takes %s', (_label, port, origin) => {
      expect(webmapEmbedUrl(map({ server: trusted, port })).url).toBe(`${origin}/embedded/map/Lakes?${QUERY}`);
    });
  });

  it.each([
    ['a full address', 'https://maps.trusted.example/http://evil.example', '/http://evil.example/embedded/map/Lakes'],
    ['a protocol-relative address', 'https://maps.trusted.example//evil.example/', '/evil.example/embedded/map/Lakes'],
  ])('keeps the server host when the server path holds %s', (_label, server, pathname) => {
    const url = new URL(webmapEmbedUrl(map({ server })).url);
    expect([url.host, url.pathname]).toEqual(['maps.trusted.example', pathname]);
  });

  it.each([
    ['no absolute URL', map({ server: 'maps.example' }), "Invalid URL in webmapEmbedUrl: 'maps.example'"],
    ['no coordinates', map({ coords: undefined }), "Invalid URL in webmapEmbedUrl: 'https://maps.example'"],
  ])('fails for %s', (_label, record, message) => {
    expect(() => webmapEmbedUrl(record)).toThrow(message);
  });
});

describe('trigger index', () => {
  it('keys click triggers by their id and others by their origin, skipping empty keys', () => {
    const triggers = {
      'trigger-1': { action: 'action-1', type: 'click', origin: 'heading-a' },
      'trigger-2': { action: 'action-1', type: 'scroll', origin: 'heading-a', once: true },
      'trigger-3': { action: 'action-2', type: 'scroll', origin: 'heading-a' },
      'trigger-4': { action: 'action-2', type: 'scroll' },
    };
    expect(triggerIndex(triggers)).toEqual({
      'trigger-1': [{ ...triggers['trigger-1'], triggerId: 'trigger-1' }],
      'heading-a': [
        { ...triggers['trigger-2'], triggerId: 'trigger-2' },
        { ...triggers['trigger-3'], triggerId: 'trigger-3' },
      ],
    });
  });
});

describe('head data', () => {
  it('gives defaults for a page without maps', () => {
    const renderer = new HeadRenderer({ typeRegistry: blockTypeRegistry });
    const head = renderer.render({ title: 'T', blocks: [{ type: 'centred', id: 'c' }] });
    expect(head).toEqual({
      actions: {},
      favicon: '',
      locale: '',
      publish: false,
      themeCss: '',
      title: 'T',
      triggers: {},
      webmap: false,
    });
    expect(Object.keys(head)).toEqual([
      'actions',
      'favicon',
      'locale',
      'publish',
      'themeCss',
      'title',
      'triggers',
      'webmap',
    ]);
  });

  it('lists the embed entries of map blocks and side-text maps in page order', () => {
    const renderer = new HeadRenderer({ typeRegistry: blockTypeRegistry });
    renderer.setThemeCss('body{color:red}');
    const blocks = [
      {
        type: 'sidetext-right',
        id: 's',
        feature: { type: 'webmap91', content: map({ id: 'side-map' }) },
        narrative: { content: '' },
      },
      { type: 'sidetext', id: 't', feature: { type: 'text', content: 'x' }, narrative: { content: '' } },
      { type: 'webmap91', ...map({ id: 'block-map' }) },
    ];
    const head = renderer.render({
      title: 'T',
      locale: 'fr-FR',
      blocks,
      publish: true,
      favicon: 'p_media/my icon.png',
    });
    expect(head.webmap).toBe(true);
    expect(head.embedUrls.map((e) => new URL(e.url).searchParams.get('controlTag'))).toEqual(['side-map', 'block-map']);
    expect(head).toMatchObject({
      themeCss: 'body{color:red}',
      locale: 'fr-FR',
      publish: true,
      favicon: 'p_media/my%20icon.png',
    });
  });

  it('keeps the page icon path unchanged while editing', () => {
    expect(new HeadRenderer({ typeRegistry: blockTypeRegistry }).render({ favicon: '/p/my icon.png' }).favicon).toBe(
      '/p/my icon.png',
    );
  });
});
