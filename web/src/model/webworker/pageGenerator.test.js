import { beforeEach, describe, expect, it } from 'vitest';
import { hashString } from '../../shared/messages.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { PageGenerator } from './pageGenerator.js';
import { renderKey } from './renderCache.js';
import { fakePageDef, fakeRenderer } from './testing/fakes.js';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

function makeGenerator(options) {
  const renderer = fakeRenderer(options);
  renderer.compiled = true;
  const diagnostics = [];
  const generator = new PageGenerator({
    typeRegistry: blockTypeRegistry,
    types: blockTypeRegistry.DEFAULT_BLOCK_TYPES,
    pageDef: fakePageDef(),
    renderer,
    debug: (t) => diagnostics.push(['debug', t]),
    error: (t) => diagnostics.push(['error', t]),
  });
  return { generator, renderer, diagnostics };
}

const ids = (def) => def.blocks.map((b) => b.id);
const types = (def) => def.blocks.map((b) => b.type);

function page(...blocks) {
  return { title: 'Trip', blocks };
}

describe('adding blocks', () => {
  it('answers the new block alone, with a fresh id, in the response record order', () => {
    const { generator } = makeGenerator();
    const res = generator.addBlock({ type: 'banner', content: 'Hi' });
    expect(Object.keys(res)).toEqual(['changed', 'def', 'error', 'html', 'target', 'blockId']);
    expect(res).toMatchObject({ changed: true, error: '', target: 'body' });
    expect(res.blockId).toMatch(UUID);
    expect(res.html.body).toBe(`<section data-block-id="${res.blockId}">banner</section>`);
    expect(res.html.head).toEqual({ title: 'New Page', themeCss: '', publish: false });
    expect(ids(res.def)).toEqual([res.blockId]);
  });

  it('keeps the header first and the footer last whatever the insertion order', () => {
    const { generator } = makeGenerator();
    for (const type of ['footer', 'banner', 'header', 'spacer']) generator.addBlock({ type });
    expect(types(generator.definition())).toEqual(['header', 'banner', 'spacer', 'footer']);
  });

  it.each([
    ['header', 'Add block failed: page already has a header'],
    ['footer', 'Add block failed: page already has a footer'],
  ])('refuses a second %s and keeps the page as it was', (type, text) => {
    const { generator } = makeGenerator();
    generator.addBlock({ type });
    const before = generator.definition();
    const res = generator.addBlock({ type, id: 'second' });
    expect(res).toMatchObject({ changed: false, error: text, target: 'body', blockId: null });
    expect(res.def).toEqual(before);
    expect(generator.fetchBlock('second')).toBeUndefined();
  });

  it('gives a featured map an element id of its own', () => {
    const { generator } = makeGenerator();
    const res = generator.addBlock({
      type: 'sidetext',
      narrative: { content: 'x' },
      feature: { type: 'webmap91', content: { map: 'm' } },
    });
    const mapId = res.def.blocks[0].feature.content.id;
    expect(mapId).toMatch(UUID);
    expect(mapId).not.toBe(res.blockId);
    expect(res.def.blocks[0].feature.content.map).toBe('m');
  });
});

describe('editing blocks', () => {
  let generator;
  let renderer;
  let id;
  beforeEach(() => {
    ({ generator, renderer } = makeGenerator());
    id = generator.addBlock({ type: 'header', title: 'A', filepath: 'C:\\logo.png' }).blockId;
    generator.addBlock({ type: 'banner', content: 'b' });
  });

  it('a change of the inline source alone changes nothing', () => {
    const res = generator.editBlock({
      filepath: 'C:\\logo.png',
      type: 'header',
      title: 'A',
      id,
      src: 'data:image/png;base64,AAAA',
    });
    expect(res).toMatchObject({ changed: false, error: '', target: `[data-block-id="${id}"]`, blockId: null });
  });

  it('a real change renders only that block and answers it alone', () => {
    renderer.calls.blocks.length = 0;
    const res = generator.editBlock({ type: 'header', title: 'B', id });
    expect(res).toMatchObject({ changed: true, target: `[data-block-id="${id}"]`, blockId: id });
    expect(renderer.calls.blocks).toEqual([id]);
    expect(res.html).toEqual({
      head: expect.objectContaining({ title: 'New Page' }),
      body: `<section data-block-id="${id}">header</section>`,
    });
    expect(res.def.blocks[0]).toEqual({ type: 'header', title: 'B', id });
    expect(generator.fetchBlock(id)).toEqual({ type: 'header', title: 'B', id });
  });

  it('an unknown id fails', () => {
    expect(generator.editBlock({ id: 'nope', type: 'banner' })).toMatchObject({
      changed: false,
      error: 'Block not found: nope',
    });
  });
});

describe('moving blocks', () => {
  let generator;
  let blockIds;
  beforeEach(() => {
    ({ generator } = makeGenerator());
    blockIds = {};
    for (const type of ['header', 'banner', 'centred', 'spacer', 'footer']) {
      blockIds[type] = generator.addBlock({ type }).blockId;
    }
  });

  it.each([
    ['moveBlockDown', 'spacer', 'Reached end of page'],
    ['moveBlockUp', 'banner', 'Reached top of page'],
    ['moveBlockDown', 'header', 'Reached end of page'],
    ['moveBlockUp', 'footer', 'Reached top of page'],
    ['moveBlockDown', 'unknown', 'Reached end of page'],
  ])('%s of the %s block fails', (operation, which, text) => {
    const res = generator[operation](blockIds[which] ?? which);
    expect(res).toMatchObject({ changed: false, error: text, target: 'body', blockId: null });
    expect(types(res.def)).toEqual(['header', 'banner', 'centred', 'spacer', 'footer']);
  });

  it('moves within the page and answers the moved block alone', () => {
    const res = generator.moveBlockDown(blockIds.banner);
    expect(res).toMatchObject({ changed: true, error: '', target: 'body', blockId: null });
    expect(res.html).toEqual({ body: `<section data-block-id="${blockIds.banner}">banner</section>` });
    expect(types(res.def)).toEqual(['header', 'centred', 'banner', 'spacer', 'footer']);
    expect(generator.registry.entries.map((e) => e.id).sort()).toEqual(ids(res.def).sort());
    for (const id of ids(res.def)) expect(generator.fetchBlock(id)?.id).toBe(id);
    generator.moveBlockUp(blockIds.banner);
    expect(types(generator.definition())).toEqual(['header', 'banner', 'centred', 'spacer', 'footer']);
  });

  it('without header and footer the first block cannot go up nor the last down', () => {
    ({ generator } = makeGenerator());
    const a = generator.addBlock({ type: 'banner' }).blockId;
    const b = generator.addBlock({ type: 'centred' }).blockId;
    expect(generator.moveBlockUp(a).error).toBe('Reached top of page');
    expect(generator.moveBlockDown(b).error).toBe('Reached end of page');
    expect(generator.moveBlockUp(b).changed).toBe(true);
  });
});

describe('removing blocks', () => {
  const interactions = {
    actions: {
      'action-1': { name: 'to map', steps: [], target: 'map-a' },
      'action-2': { name: 'side map', steps: [], target: 'side-map' },
    },
    triggers: {
      'trigger-1': { type: 'scroll', origin: 'h', action: 'action-1' },
      'trigger-2': { type: 'scroll', origin: 'h', action: 'action-2' },
      'trigger-3': { type: 'click', action: 'action-9' },
    },
  };
  const mapPage = {
    ...page(
      { type: 'webmap91', id: 'map-a', server: 'https://maps.example' },
      {
        type: 'sidetext',
        id: 'side',
        narrative: { content: 'n' },
        feature: { type: 'webmap91', content: { id: 'side-map' } },
      },
      { type: 'banner', id: 'plain' },
    ),
    ...interactions,
  };

  it.each([
    ['map-a', ['action-2'], ['trigger-2']],
    ['side', ['action-1'], ['trigger-1']],
  ])('removing map block %s drops its actions and every trigger left without one', (id, actions, triggers) => {
    const { generator } = makeGenerator();
    generator.generate(mapPage);
    const res = generator.removeBlock(id);
    expect(res).toMatchObject({ changed: true, error: '', target: `[data-block-id="${id}"]`, blockId: null });
    expect(Object.keys(res.def.actions)).toEqual(actions);
    expect(Object.keys(res.def.triggers)).toEqual(triggers);
    expect(ids(res.def)).not.toContain(id);
  });

  it('removing the last map leaves empty interaction maps', () => {
    const { generator } = makeGenerator();
    generator.generate({
      ...page({ type: 'webmap91', id: 'map-a' }),
      actions: { a: { target: 'map-a' } },
      triggers: { t: { action: 'a' } },
    });
    const res = generator.removeBlock('map-a');
    expect(res.def.actions).toEqual({});
    expect(res.def.triggers).toEqual({});
  });

  it('removing another block keeps the interactions, even faulty ones', () => {
    const { generator } = makeGenerator();
    generator.generate(mapPage);
    const res = generator.removeBlock('plain');
    expect(res.def.triggers).toEqual(interactions.triggers);
  });

  it("drops the map's interactions from those the editor gave it last, not from the page as opened", () => {
    const { generator } = makeGenerator();
    generator.generate(mapPage);
    // The author deleted trigger-1 with its action and added one for map-a.
    const edited = {
      actions: {
        'action-2': interactions.actions['action-2'],
        'action-4': { name: 'new', steps: [], target: 'map-a' },
      },
      triggers: {
        'trigger-2': interactions.triggers['trigger-2'],
        'trigger-4': { type: 'scroll', origin: 'h', action: 'action-4' },
      },
    };
    generator.updateInteractions(edited);
    const res = generator.removeBlock('side');
    expect(res.def.actions).toEqual({ 'action-4': edited.actions['action-4'] });
    expect(res.def.triggers).toEqual({ 'trigger-4': edited.triggers['trigger-4'] });
  });

  it.each([
    ['a text', { type: 'text', content: 'Words', sticky: true }],
    ['an image', { type: 'image', content: '', sticky: true, filepath: '/p/a.png' }],
  ])("turning a side-text map into %s drops the map's interactions, as a removal does", (_name, feature) => {
    const { generator } = makeGenerator();
    generator.generate(mapPage);
    const side = generator.fetchBlock('side');
    const res = generator.editBlock({ ...side, feature });
    expect(res).toMatchObject({ changed: true, error: '', blockId: 'side' });
    expect(Object.keys(res.def.actions)).toEqual(['action-1']);
    expect(Object.keys(res.def.triggers)).toEqual(['trigger-1']);
    expect(generator.definition().actions).toEqual(res.def.actions);
  });

  it.each([
    ['a side text keeping its map', 'side', (b) => ({ ...b, narrative: { content: 'changed' } })],
    ['a map block', 'map-a', (b) => ({ ...b, map: 'other' })],
    ['a plain block', 'plain', (b) => ({ ...b, content: 'x' })],
  ])('editing %s keeps the interactions, even faulty ones', (_name, id, change) => {
    const { generator } = makeGenerator();
    generator.generate(mapPage);
    const res = generator.editBlock(change(generator.fetchBlock(id)));
    expect(res.changed).toBe(true);
    expect(res.def.actions).toEqual(interactions.actions);
    expect(res.def.triggers).toEqual(interactions.triggers);
  });

  it('an unknown id answers the failure', () => {
    const { generator } = makeGenerator();
    expect(generator.removeBlock('ghost')).toMatchObject({
      changed: false,
      error: 'Failed to remove block',
      target: 'body',
    });
  });
});

describe("the editor's interactions", () => {
  const linkPage = {
    ...page({ type: 'webmap91', id: 'map' }, { type: 'centred', id: 'walk', content: 'Go <a id="to-pier">on</a>' }),
    actions: { pier: { name: 'pier', steps: [], target: 'map' } },
    triggers: { 'to-pier': { type: 'click', action: 'pier' } },
  };

  it.each([
    ['takes the action of a link away', { actions: {}, triggers: linkPage.triggers }, 'dead:to-pier'],
    ['are the same as the page holds', linkPage, null],
  ])('%s: the answer carries the blocks whose links render differently', (_name, given, walk) => {
    const { generator } = makeGenerator();
    generator.generate(linkPage);
    const res = generator.updateInteractions(given);
    expect(res.def.actions).toEqual(given.actions);
    if (walk === null) {
      expect(res).toMatchObject({ changed: false, error: '' });
      expect(res.html).not.toHaveProperty('relinked');
    } else {
      expect(res.changed).toBe(true);
      expect(res.html.relinked).toEqual([
        { target: '[data-block-id="walk"]', body: `<section data-block-id="walk">centred ${walk}</section>` },
      ]);
    }
  });

  it('are left for the page to bring before the model holds one', () => {
    const { generator } = makeGenerator();
    expect(generator.updateInteractions(linkPage)).toMatchObject({ changed: false, error: '' });
    expect(generator.pageDef.hasDefinition()).toBe(false);
  });
});

describe('loading a definition', () => {
  it('gives blocks without ids new ones and featured maps their element id', () => {
    const { generator } = makeGenerator();
    const res = generator.generate(
      page(
        { type: 'banner' },
        { type: 'banner', id: '' },
        {
          type: 'sidetext-right',
          id: 's',
          narrative: { content: 'n' },
          feature: { type: 'webmap91', content: { map: 'm' } },
        },
      ),
    );
    expect(res).toMatchObject({ changed: true, error: '', target: 'body', blockId: null });
    expect(res.def.blocks[0].id).toMatch(UUID);
    expect(res.def.blocks[1].id).toMatch(UUID);
    expect(res.def.blocks[2].feature.content).toEqual({ map: 'm', id: expect.stringMatching(UUID) });
    expect(generator.fetchBlock(res.def.blocks[0].id)).toEqual(res.def.blocks[0]);
  });

  it('a block id met twice is given to the first block only', () => {
    const { generator } = makeGenerator();
    const res = generator.generate(
      page({ type: 'banner', id: 'twin', content: 'a' }, { type: 'banner', id: 'twin', content: 'b' }),
    );
    expect(res.def.blocks[0].id).toBe('twin');
    expect(res.def.blocks[1].id).toMatch(UUID);
    const added = generator.addBlock({ type: 'centred', id: 'twin' });
    expect(added.blockId).toMatch(UUID);
    expect(new Set(ids(added.def)).size).toBe(3);
  });

  it.each([
    [{ blocks: 'text' }, 'Error: The page blocks are not a list'],
    [{ blocks: [{ type: 'banner' }, 'loose text'] }, 'Error: Block 2 of the page is not a record'],
    [['a', 'list'], 'Error: The page definition is not a mapping'],
  ])('a definition of the wrong shape (%j) fails with a clear text', (def, error) => {
    const { generator } = makeGenerator();
    expect(generator.generate(def)).toMatchObject({ changed: false, error });
  });

  it('an empty definition is reported in the status bar', () => {
    const { generator } = makeGenerator();
    expect(generator.generate(null)).toMatchObject({
      changed: false,
      error: 'Page generation failed, definition is empty',
      target: 'statusbar',
      blockId: null,
    });
  });

  it('a second header fails the load and leaves the page as it was', () => {
    const { generator } = makeGenerator();
    generator.generate(page({ type: 'banner', id: 'kept' }));
    const bad = page({ type: 'header' }, { type: 'header' });
    const res = generator.generate(bad);
    expect(res).toMatchObject({ changed: false, error: 'Add block failed: page already has a header', def: bad });
    expect(ids(generator.definition())).toEqual(['kept']);
    expect(generator.fetchBlock('kept')).toBeDefined();
  });

  it('clears the heading counters unless told not to', () => {
    const { generator, renderer } = makeGenerator();
    generator.generate(page());
    generator.updateTheme({ css: 'body{}', definition: page() });
    expect(renderer.calls.resets).toHaveLength(1);
    expect(generator.head).toMatchObject({ title: 'Trip', themeCss: 'body{}' });
  });
});

describe('theme updates', () => {
  it("draw the model's own page with the new theme, not an older copy sent along", () => {
    const { generator } = makeGenerator();
    // The editor read the theme while the model opened a page: its copy is
    // still the blank page.
    const opened = generator.generate(page({ type: 'banner', id: 'b1' }, { type: 'centred', id: 'c1' }));
    const res = generator.updateTheme({ css: 'body{}', definition: { title: 'New Page', blocks: [], theme: 'dark' } });
    expect(res).toMatchObject({ changed: true, target: 'body' });
    expect(ids(res.def)).toEqual(ids(opened.def));
    expect(res.def).toMatchObject({ title: 'Trip', theme: 'dark' });
    expect(res.html.body).toBe(opened.html.body);
    expect(res.html.head).toMatchObject({ title: 'Trip', themeCss: 'body{}' });
  });

  it('take the page sent along while the model has none', () => {
    const { generator } = makeGenerator();
    const res = generator.updateTheme({ css: 'body{}', definition: page({ type: 'spacer', id: 's1' }) });
    expect(ids(res.def)).toEqual(['s1']);
  });
});

describe('page options', () => {
  it('lays the four options over the page; an empty icon disappears', () => {
    const { generator } = makeGenerator();
    generator.generate({ ...page(), favicon: 'C:\\a.png' });
    const res = generator.updateOptions({ title: 'New', favicon: '', locale: 'fr-FR', blocks: [{ type: 'banner' }] });
    expect(res).toMatchObject({ changed: true, target: 'body' });
    expect(res.def).not.toHaveProperty('favicon');
    expect(res.def).toMatchObject({ title: 'New', locale: 'fr-FR', blocks: [] });
  });
});

describe('render cache', () => {
  it('renders each block once and again only after it changed', () => {
    const { generator, renderer } = makeGenerator();
    generator.generate(page({ type: 'banner', id: 'a', content: 'x' }, { type: 'banner', id: 'b', content: 'y' }));
    generator.generate(page({ type: 'banner', id: 'a', content: 'x' }, { type: 'banner', id: 'b', content: 'z' }));
    expect(renderer.calls.blocks).toEqual(['a', 'b', 'b']);
  });

  it('a block cached before its click trigger existed renders the live link afterwards', () => {
    const { generator } = makeGenerator();
    const block = { type: 'banner', id: 'a', content: '<a id="trigger-1">go</a>' };
    expect(generator.generate(page(block)).html.body).toContain('dead:trigger-1');
    const withTrigger = { ...page(block), triggers: { 'trigger-1': { type: 'click', action: 'action-1' } } };
    expect(generator.generate(withTrigger).html.body).toContain('dead:trigger-1');
    const withAction = { ...withTrigger, actions: { 'action-1': { steps: [], target: 'm' } } };
    expect(generator.generate(withAction).html.body).toContain('live:trigger-1');
    expect(generator.generate(page(block)).html.body).toContain('dead:trigger-1');
  });

  it('two blocks whose keys share a 32-bit hash keep their own HTML', () => {
    // "Aa" and "BB" hash alike, and so do texts that differ only there.
    const a = { type: 'banner', id: 'Aa' };
    const b = { type: 'centred', id: 'BB' };
    const keyA = renderKey({ ...a, type: 'x' }, false);
    const keyB = renderKey({ ...b, type: 'x' }, false);
    expect(hashString(keyA.split('\u0000')[0])).toBe(hashString(keyB.split('\u0000')[0]));
    const { generator } = makeGenerator();
    const res = generator.generate(page({ ...a, type: 'x' }, { ...b, type: 'x' }));
    expect(res.html.body).toBe('<section data-block-id="Aa">x</section>\n\n<section data-block-id="BB">x</section>');
  });

  it('an inline source enters the key by its first 80 characters', () => {
    const base = { type: 'header', id: 'h' };
    const long = 'data:'.padEnd(100, 'A');
    expect(renderKey({ ...base, src: long }, false)).toBe(renderKey({ ...base, src: `${long}B` }, false));
    expect(renderKey({ ...base, src: long }, false)).not.toBe(renderKey({ ...base, src: `B${long}` }, false));
    expect(renderKey(base, false)).not.toBe(renderKey(base, true));
  });
});
