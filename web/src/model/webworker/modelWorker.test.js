// The worker's message handler with the real page definition and rendering
// modules and the built-in templates.
import { describe, expect, it, vi } from 'vitest';
import { stringify } from 'yaml';
import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../../../templates/assemble.mjs';
import { MessageTypes as T, ModelRequests as R } from '../../shared/messages.js';
import { modelHarness } from './testing/harness.js';
import { createSession } from './modelSession.js';

const TEMPLATES = Object.fromEntries(['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((n) => [n, assembleTemplate(n)]));
const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

function ready() {
  const h = modelHarness();
  h.init();
  h.send(R.sendTemplates(TEMPLATES));
  return h;
}

const open = (h, page) => h.request(R.openDefinition(stringify({ page })));

const mapRecord = (server, extra = {}) => ({
  server,
  map: 'harbour',
  coords: { x: 10, y: 20 },
  resolution: 50,
  baseLayer: '',
  featureinformation: true,
  ...extra,
});

describe('click trigger links and the render cache', () => {
  const block = { type: 'banner', id: 'b1', content: 'See <a id="trigger-1">the quay</a> now.' };
  const live = 'href="javascript:void(0)"';

  it('a block rendered before its trigger and action existed renders the live link once they do', () => {
    const h = ready();
    expect(open(h, { blocks: [block] }).html.body).not.toContain(live);
    const triggers = { 'trigger-1': { type: 'click', action: 'action-1', name: 'go' } };
    expect(open(h, { blocks: [block], triggers }).html.body).not.toContain(live);
    const actions = { 'action-1': { name: 'pan', steps: [], target: 'm1' } };
    const withAction = open(h, { blocks: [block], triggers, actions });
    expect(withAction.html.body).toContain(`<a id="trigger-1" ${live} >the quay</a>`);
    expect(open(h, { blocks: [block], triggers }).html.body).not.toContain(live);
  });
});

describe('a side-text map turned into text', () => {
  it('takes its actions and their triggers along, and the links they started render dead', () => {
    const h = ready();
    const banner = { type: 'banner', id: 'b1', content: 'See <a id="trigger-1">the quay</a> now.' };
    const side = {
      type: 'sidetext',
      id: 's1',
      narrative: { content: 'Text' },
      feature: { type: 'webmap91', sticky: true, content: { ...mapRecord('https://maps.example'), id: 'm1' } },
    };
    const opened = open(h, {
      blocks: [banner, side],
      actions: { 'action-1': { name: 'pan', steps: [], target: 'm1' } },
      triggers: { 'trigger-1': { type: 'click', action: 'action-1', name: 'go' } },
    });
    expect(opened.html.body).toContain('href="javascript:void(0)"');
    const res = h.request(R.editBlock({ ...side, feature: { type: 'text', sticky: true, content: 'Words' } }));
    expect(res.def).toMatchObject({ actions: {}, triggers: {} });
    expect(res.html.relinked).toEqual([
      { target: '[data-block-id="b1"]', body: expect.not.stringContaining('javascript:void(0)') },
    ]);
  });
});

describe('embedded map addresses', () => {
  it('a bad map address is skipped with a warning; the rest of the page renders', () => {
    const h = ready();
    const res = open(h, {
      blocks: [
        { type: 'webmap91', id: 'good', ...mapRecord('https://maps.example/gis') },
        { type: 'webmap91', id: 'bad', ...mapRecord('not an address') },
      ],
    });
    expect(res).toMatchObject({ changed: true, error: '' });
    expect(res.warnings).toEqual(["Invalid URL in webmapEmbedUrl: 'not an address'"]);
    expect(res.html.head.embedUrls).toHaveLength(1);
    expect(res.html.head.embedUrls[0].url).toContain('controlTag=good');
    expect(res.def.blocks.map((b) => b.id)).toEqual(['good', 'bad']);
    // the model holds what the editor holds: the next answer starts from it
    const next = h.request(R.editBlock({ ...res.def.blocks[1], server: 'https://maps.example' }));
    expect(next).toMatchObject({ changed: true, error: '' });
    expect(next).not.toHaveProperty('warnings');
    expect(next.html.head.embedUrls).toHaveLength(2);
  });
});

describe('side-text maps opened from a file', () => {
  it('get their map element id on open, as when added', () => {
    const h = ready();
    const res = open(h, {
      blocks: [
        {
          type: 'sidetext',
          id: 's1',
          narrative: { content: 'Text' },
          feature: { type: 'webmap91', sticky: true, content: mapRecord('https://maps.example') },
        },
      ],
    });
    const mapId = res.def.blocks[0].feature.content.id;
    expect(mapId).toMatch(UUID);
    expect(res.html.body).not.toContain('[object Object]');
    expect(res.html.body).toContain(`id="${mapId}"`);
    expect(res.html.head.embedUrls[0].url).toContain(`controlTag=${mapId}`);
    // the id stays with the block from then on
    expect(h.request(R.fetchBlock('s1')).feature.content.id).toBe(mapId);
  });
});

describe('publishing', () => {
  it('publish before any template arrived answers with an error instead of nothing', () => {
    const h = modelHarness();
    h.init();
    const out = h.send(R.publish('/home/ana/site/p.html', { blocks: [] }));
    expect(out).toEqual([
      { type: T.publish, response: { html: '', transfers: [], error: expect.stringMatching(/^Publish failed: /) } },
    ]);
  });

  it('writes the language, no editing marks, heading ids equal to the preview and relative media', () => {
    const h = ready();
    const def = {
      locale: 'de-AT',
      title: 'Hafen',
      favicon: '/home/ana/pics/fav.png',
      blocks: [
        { type: 'header', id: 'h', title: 'Hafen', filepath: '/home/ana/pics/logo.png' },
        { type: 'banner', id: 'b1', content: '# Kai\n\n# Kai' },
        { type: 'bg-image', id: 'i1', filepath: '/home/ana/pics/logo.png', height: 300 },
      ],
    };
    const preview = open(h, def).html.body;
    const previewHeadings = [...preview.matchAll(/id="(heading-[0-9a-z]+)"/g)].map((m) => m[1]);
    expect(new Set(previewHeadings).size).toBe(2);
    const { html, transfers } = h.request(R.publish('/home/ana/site/hafen.final.html', def));
    expect(html).toMatch(/<html lang="de-AT">/);
    expect(html).not.toContain('data-block-id');
    expect(html).not.toContain('{SRC}');
    expect([...html.matchAll(/id="(heading-[0-9a-z]+)"/g)].map((m) => m[1])).toEqual(previewHeadings);
    expect(transfers.map((t) => t.from)).toEqual(['/home/ana/pics/fav.png', '/home/ana/pics/logo.png']);
    const logo = transfers[1].to.split('/').pop();
    expect(transfers[1].to).toBe(`/home/ana/site/hafen_media/${logo}`);
    expect(html.split(`hafen_media/${logo}`).length - 1).toBe(2);
    // the editor's copy and the model keep their absolute paths
    expect(h.request(R.fetchBlock('i1'))).not.toHaveProperty('src');
  });
});

describe('a map port from the page file', () => {
  it('that is no port number leaves the preview and the published page on the server host', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const h = ready();
    const server = 'https://maps.trusted.example';
    const def = {
      blocks: [
        { type: 'webmap91', id: 'm1', ...mapRecord(server, { port: '1@evil.example' }) },
        {
          type: 'sidetext',
          id: 's1',
          narrative: { content: 'Text' },
          feature: {
            type: 'webmap91',
            sticky: true,
            content: { ...mapRecord(server, { port: '443@evil.example/x?' }), id: 'm2' },
          },
        },
      ],
    };
    const hosts = (urls) => urls.map((url) => new URL(url).host);
    const preview = open(h, def).html.head.embedUrls.map((entry) => entry.url);
    expect(hosts(preview)).toEqual(['maps.trusted.example', 'maps.trusted.example']);
    const { html } = h.request(R.publish('/home/ana/site/p.html', def));
    const sources = [...html.matchAll(/<script defer src="([^"]*)"/g)].map((m) => m[1].replaceAll('&amp;', '&'));
    expect(hosts(sources)).toEqual(['maps.trusted.example', 'maps.trusted.example']);
    expect(html).not.toContain('evil.example');
    warn.mockRestore();
  });
});

describe('heading ids', () => {
  it('after an edit the first of two equal headings has its first id again', () => {
    const h = ready();
    const block = { type: 'centred', id: 'c1', content: '## Pier\n\n## Pier' };
    const ids = (html) => [...html.matchAll(/id="(heading-[0-9a-z]+)"/g)].map((m) => m[1]);
    const before = ids(open(h, { blocks: [block] }).html.body);
    const after = ids(h.request(R.editBlock({ ...block, content: '## Pier\n\ntext\n\n## Pier' })).html.body);
    expect(after).toEqual(before);
  });
});

describe('page options and theme', () => {
  it('the theme style sheet stays for later answers; options reach the head data', () => {
    const h = ready();
    const themed = h.request(R.updateTheme('body { color: teal }', { title: 'Quay', blocks: [] }));
    expect(themed).toMatchObject({ changed: true, target: 'body' });
    expect(themed.html.head.themeCss).toBe('body { color: teal }');
    const added = h.request(R.addBlock({ type: 'spacer' }));
    expect(added.html.head.themeCss).toBe('body { color: teal }');
    const options = h.request(R.optionsUpdate({ title: 'Pier', locale: 'nl-NL', favicon: '' }));
    expect(options.html.head).toMatchObject({ title: 'Pier', locale: 'nl-NL', favicon: '' });
    expect(options.def).toMatchObject({ title: 'Pier', locale: 'nl-NL' });
    expect(options.def).not.toHaveProperty('favicon');
    expect(options.def.blocks).toHaveLength(1);
  });
});

describe('the definition carried by the answers', () => {
  // Records the definition each operation answers with, as the answers
  // carried it whole before they carried changes.
  function recordingHarness() {
    const answered = [];
    const h = modelHarness({
      sessionFactory: (init, hooks) => {
        const session = createSession(init, hooks);
        const { generator } = session;
        for (const name of [
          'generate',
          'addBlock',
          'editBlock',
          'removeBlock',
          'moveBlockDown',
          'moveBlockUp',
          'updateOptions',
        ]) {
          const operation = generator[name].bind(generator);
          generator[name] = (...args) => {
            const result = operation(...args);
            answered.push(result.def);
            return result;
          };
        }
        return session;
      },
    });
    h.init();
    h.send(R.sendTemplates(TEMPLATES));
    return { h, answered };
  }

  const mapPage = {
    title: 'Harbour',
    blocks: [
      { type: 'header', id: 'top', title: 'Harbour' },
      { type: 'webmap91', id: 'map', ...mapRecord('https://maps.example') },
      { type: 'banner', id: 'b1', content: 'One' },
      { type: 'centred', id: 'c1', content: 'Two' },
      { type: 'footer', id: 'end', content: 'End' },
    ],
    actions: { 'action-1': { name: 'pan', steps: [], target: 'map' } },
    triggers: { 'trigger-1': { type: 'scroll', origin: 'c1', action: 'action-1' } },
  };

  it('gives the editor every definition the model answers with, whatever the request and its outcome', () => {
    const { h, answered } = recordingHarness();
    const steps = [
      R.openDefinition(stringify({ page: mapPage })),
      R.editBlock({ ...mapPage.blocks[2], content: 'One, again' }),
      R.editBlock({ ...mapPage.blocks[2], content: 'One, again', src: 'data:image/png;base64,AAAA' }),
      R.addBlock({ type: 'spacer', height: 40 }),
      R.addBlock({ type: 'header', title: 'Second' }),
      R.moveUp('c1'),
      R.moveDown('b1'),
      R.moveDown('c1'),
      R.editBlock({ ...mapPage.blocks[3], type: 'footer' }),
      R.removeBlock('map'),
      R.removeBlock('ghost'),
      R.optionsUpdate({ title: 'Pier', favicon: '/pics/icon.png' }),
      R.optionsUpdate({ favicon: '' }),
      R.openDefinition(stringify({ page: { title: 'Bad', blocks: [{ type: 'header' }, { type: 'header' }] } })),
      R.editBlock({ ...mapPage.blocks[3], content: 'After the failed open' }),
      R.codeChange(stringify({ page: { title: 'Typed', blocks: [{ type: 'banner', id: 'typed' }] } })),
      R.updateTheme('body{}', { title: 'Themed', theme: 'dark', blocks: [{ type: 'spacer', id: 'sp' }] }),
      R.addBlock({ type: 'banner', content: 'Last' }),
      // publishing loads the page it is given, and answers no definition
      R.publish('/home/ana/site/p.html', { title: 'Published', blocks: [{ type: 'banner', id: 'pub' }] }),
      R.addBlock({ type: 'banner', content: 'After publishing' }),
    ];
    for (const message of steps) {
      const out = h.send(message);
      const direct = out.find((m) => m.type === message.type);
      if (message.type === T.publish) continue;
      expect(direct.response.def, message.type).toEqual(answered.at(-1));
      const followUp = out.find((m) => m.type === T.editorUpdate);
      if (followUp) expect(followUp.response.def).toBe(direct.response.def);
    }
    // A theme update draws the model's own page with the theme it names.
    expect(answered.at(-3)).toMatchObject({ title: 'Typed', theme: 'dark', blocks: [{ id: 'typed' }] });
    expect(answered.at(-1).blocks.map((b) => b.id)).toEqual(['pub', expect.any(String)]);
  });

  it('a model initialised again starts the editor from a whole definition', () => {
    const { h } = recordingHarness();
    open(h, mapPage);
    h.init();
    h.send(R.sendTemplates(TEMPLATES));
    h.send(R.addBlock({ type: 'banner', id: 'fresh' }));
    const [added] = h.posted.slice(-2);
    expect(added.response.definitionChange.whole.blocks.map((b) => b.id)).toEqual(['fresh']);
  });

  it('an edit on a long page copies the edited block, not the page', () => {
    const h = ready();
    const blocks = Array.from({ length: 300 }, (_, i) => ({ type: 'centred', id: `c${i}`, content: `Paragraph ${i}` }));
    open(h, { title: 'Long', blocks });
    const size = (message) => JSON.stringify(message).length;
    const opened = size(h.posted.find((m) => m.type === T.openDefinition));
    for (const message of [
      R.editBlock({ ...blocks[150], content: 'Changed' }),
      R.addBlock({ type: 'centred', content: 'New' }),
      R.moveDown('c150'),
      R.removeBlock('c10'),
    ]) {
      h.clear();
      h.send(message);
      expect(h.posted.map((m) => m.type)).toEqual([message.type, T.editorUpdate]);
      for (const posted of h.posted) expect(size(posted), message.type).toBeLessThan(opened / 50);
    }
  });
});
