import { describe, expect, it } from 'vitest';
import { MessageTypes as T, ModelRequests as R } from '../../shared/messages.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { createMessageHandler } from './messageHandler.js';
import { fakeSessionFactory } from './testing/fakeSession.js';
import { INIT, modelHarness } from './testing/harness.js';
import { PAGE_LIMITS } from '../pagedef/pageLimits.js';

function ready(options = {}) {
  const h = modelHarness({ sessionFactory: fakeSessionFactory(options.fakes) });
  h.init({ ...INIT, isDev: Boolean(options.isDev) });
  h.send(R.sendTemplates({ page: 'p', head: 'h' }));
  return h;
}

const wrapped = 'page:\r\n  title: Trip\r\n  blocks:\r\n    - type: banner\r\n      content: hi\r\n';

describe('start-up', () => {
  it('ignores everything before initialisation, silently', () => {
    const h = modelHarness({ sessionFactory: fakeSessionFactory() });
    expect(h.send(R.openDefinition(wrapped))).toEqual([]);
    expect(h.send(R.sendTemplates({ page: 'p' }))).toEqual([]);
    expect(h.handler.initialised).toBe(false);
  });

  it('posts model_ready once, after the first set of templates', () => {
    const h = modelHarness({ sessionFactory: fakeSessionFactory() });
    expect(h.init()).toEqual([]);
    expect(h.send(R.sendTemplates({ page: 'p' }))).toEqual([{ type: T.modelReady, response: 'true' }]);
    expect(h.send(R.sendTemplates({ page: 'q' }))).toEqual([]);
  });
});

describe('answers', () => {
  it('echo the request envelope extras and follow with editor_update', () => {
    const h = ready();
    const message = { ...R.addBlock({ type: 'banner' }), responseId: 'ml_7' };
    const [direct, followUp, ...rest] = h.send(message);
    expect(rest).toEqual([]);
    expect(Object.keys(direct)).toEqual(['responseId', 'type', 'response']);
    expect(direct).toMatchObject({ responseId: 'ml_7', type: T.addBlock, response: { changed: true } });
    expect(followUp.type).toBe(T.editorUpdate);
    expect(followUp).not.toHaveProperty('responseId');
    // The follow-up repeats the answer's definition but neither its markup
    // nor the request's body.
    const { html: _html, ...told } = direct.response;
    expect(followUp.response).toEqual({ ...told, originalMessage: { type: T.addBlock, responseId: 'ml_7' } });
    expect(followUp.response.def).toBe(direct.response.def);
  });

  it.each([
    [T.codeChange, R.codeChange(wrapped)],
    [T.updateTheme, R.updateTheme('body{}', { title: 'x', blocks: [] })],
    [T.publish, R.publish('/home/a/out.html', { title: 'x', blocks: [] })],
    [T.interactionsUpdate, R.interactionsUpdate({ actions: {}, triggers: {} })],
    [T.readPage, R.readPage(wrapped)],
  ])('%s has no editor_update', (type, message) => {
    const out = ready().send(message);
    expect(out.map((m) => m.type)).toEqual([type]);
  });

  it('open_definition reads both root forms alike, as text or as the definition itself', () => {
    const top = ready().request(R.openDefinition('title: Trip\nblocks:\n  - type: banner\n    content: hi\n'));
    const wrap = ready().request(R.openDefinition(wrapped));
    const given = ready().request(R.openDefinition({ title: 'Trip', blocks: [{ type: 'banner', content: 'hi' }] }));
    expect(top.def.title).toBe('Trip');
    expect(wrap.def.title).toBe('Trip');
    expect({ ...given, def: { ...given.def, blocks: given.def.blocks.map(({ id: _id, ...b }) => b) } }).toEqual({
      ...top,
      def: { ...top.def, blocks: top.def.blocks.map(({ id: _id, ...b }) => b) },
      html: given.html,
    });
    expect(given.html.body.replace(/data-block-id="[^"]*"/g, '')).toBe(
      top.html.body.replace(/data-block-id="[^"]*"/g, ''),
    );
    expect(wrap.def.blocks.map((b) => b.type)).toEqual(['banner']);
    expect(wrap.html.body).toContain('banner');
  });

  it('a root whose page member is empty is read as the top-level form', () => {
    expect(ready().request(R.openDefinition('page:\ntitle: Top\n')).def.title).toBe('Top');
  });

  it('an empty text answers the status-bar failure', () => {
    expect(ready().request(R.openDefinition(''))).toMatchObject({
      changed: false,
      error: 'Page generation failed, definition is empty',
      target: 'statusbar',
    });
  });

  it.each([
    [R.openDefinition('title: [unclosed'), /^Open definition failed: /],
    [R.codeChange('title: [unclosed'), /^\[editorCodeChange\] .*: "title: \[unclosed"$/s],
  ])('text that is not YAML posts one error and leaves the page alone', (message, text) => {
    const h = ready();
    h.send(R.addBlock({ type: 'banner', id: 'kept' }));
    const out = h.send(message);
    expect(out).toHaveLength(1);
    expect(out[0].type).toBe(T.error);
    expect(out[0].response).toMatch(text);
    expect(h.request(R.fetchBlock('kept'))).toMatchObject({ id: 'kept' });
  });

  it('fetch_block answers the block, and nothing for an unknown id', () => {
    const h = ready();
    h.send(R.addBlock({ type: 'spacer', id: 's1', height: 40 }));
    expect(h.request(R.fetchBlock('s1'))).toEqual({ type: 'spacer', id: 's1', height: 40 });
    expect(h.send(R.fetchBlock('nope'))).toEqual([]);
  });

  it('unknown types are ignored, with a diagnostic in development only', () => {
    expect(ready().send({ type: 'preview_update', request: 1 })).toEqual([]);
    expect(ready({ isDev: true }).send({ type: 'preview_update', request: 1 })).toEqual([
      { type: T.debug, response: 'Unhandled message type: preview_update' },
    ]);
  });

  it('in development a cascade diagnostic comes before editor_update', () => {
    const out = ready({ isDev: true }).send(R.addBlock({ type: 'banner' }));
    expect(out.map((m) => m.type)).toEqual([T.addBlock, T.debug, T.editorUpdate]);
    expect(out[1].response).toBe('Cascade event: add_block -> editor_update');
  });
});

describe('order and failures', () => {
  it('a request sent while another is handled waits for it', () => {
    const posted = [];
    let handler;
    handler = createMessageHandler({
      typeRegistry: blockTypeRegistry,
      sessionFactory: fakeSessionFactory(),
      post: (m) => {
        posted.push(m.type);
        // The editor answering at once, inside the post, must not overtake.
        if (m.type === T.addBlock && posted.length === 2) handler.receive(R.fetchBlock('first'));
      },
    });
    handler.receive(R.initModel(INIT));
    handler.receive(R.sendTemplates({ page: 'p' }));
    handler.receive(R.addBlock({ type: 'banner', id: 'first' }));
    expect(posted).toEqual([T.modelReady, T.addBlock, T.editorUpdate, T.fetchBlock, T.editorUpdate]);
  });

  it('a throwing request posts "Worker error" and the next request is still answered', () => {
    const factory = fakeSessionFactory();
    const h = modelHarness({
      sessionFactory: (init, hooks) => {
        const session = factory(init, hooks);
        const { generator } = session;
        generator.removeBlock = () => {
          throw new TypeError('boom');
        };
        return session;
      },
    });
    h.init();
    h.send(R.sendTemplates({ page: 'p', head: 'h' }));
    h.handler.receive(R.removeBlock('x'));
    const out = h.posted.slice(-1)[0];
    expect(out.type).toBe(T.error);
    expect(out.response).toBe('Worker error: boom in bundle.model.js');
    expect(h.request(R.addBlock({ type: 'banner' })).changed).toBe(true);
  });

  it('a publish that fails answers publish with an error', () => {
    const h = modelHarness({ sessionFactory: fakeSessionFactory() });
    h.init();
    const res = h.request(R.publish('/home/a/out.html', { title: 'x', blocks: [] }));
    expect(res).toEqual({
      html: '',
      transfers: [],
      error: 'Publish failed: Error: the page templates have not arrived',
    });
  });
});

describe('page files read for the editor', () => {
  // The editor reads a page file's text here, off its own thread, and gets
  // the page or why it is none; the model's own page stays as it was.
  it.each([
    ['a page', wrapped, { page: { title: 'Trip', blocks: [{ type: 'banner', content: 'hi' }] } }],
    ['text that is not YAML', 'title: [unclosed', { failure: expect.objectContaining({ reason: 'not-yaml' }) }],
    [
      'a page of too many blocks',
      `blocks:\n${'  - type: spacer\n'.repeat(PAGE_LIMITS.pageBlocks + 1)}`,
      {
        failure: expect.objectContaining({
          reason: 'too-many-blocks',
          facts: { count: PAGE_LIMITS.pageBlocks + 1, limit: PAGE_LIMITS.pageBlocks },
        }),
      },
    ],
  ])('%s', (_name, text, response) => {
    const h = ready();
    expect(h.send({ ...R.readPage(text), requestId: 'read_page-1' })).toEqual([
      { requestId: 'read_page-1', type: T.readPage, response },
    ]);
  });
});

describe('pages sent as YAML text', () => {
  // A handler whose YAML reader loads when `give` (or `fail`) is called.
  function withLateReader() {
    const posted = [];
    let give;
    let fail;
    const loading = new Promise((resolve, reject) => {
      give = () => resolve({ parseDefinitionText: (text) => ({ title: `read: ${text}`, blocks: [] }) });
      fail = () => reject(new Error('no chunk'));
    });
    const handler = createMessageHandler({
      typeRegistry: blockTypeRegistry,
      post: (message) => posted.push(message),
      sessionFactory: fakeSessionFactory(),
      loadReader: () => loading,
    });
    handler.receive(R.initModel(INIT));
    handler.receive(R.sendTemplates({ page: 'p' }));
    const settled = () => loading.catch(() => {}).then(() => new Promise((resolve) => setTimeout(resolve, 0)));
    return { posted, handler, give, fail, settled, types: () => posted.map((m) => m.type) };
  }

  it('wait for the reader to load, and what came after them waits its turn', async () => {
    const late = withLateReader();
    late.handler.receive(R.openDefinition({ title: 'As a definition', blocks: [] }));
    late.handler.receive(R.openDefinition('title: Trip'));
    late.handler.receive(R.addBlock({ type: 'banner' }));
    expect(late.types()).toEqual([T.modelReady, T.openDefinition, T.editorUpdate]);
    late.give();
    await late.settled();
    expect(late.types().slice(3)).toEqual([T.openDefinition, T.editorUpdate, T.addBlock, T.editorUpdate]);
  });

  it('fail to open, one by one, when the reader cannot load, and the worker goes on', async () => {
    const late = withLateReader();
    late.handler.receive(R.openDefinition('title: Trip'));
    late.handler.receive(R.addBlock({ type: 'banner' }));
    late.fail();
    await late.settled();
    const errors = late.posted.filter((m) => m.type === T.error).map((m) => m.response);
    expect(errors).toEqual([expect.stringContaining('Open definition failed: the YAML reader could not be loaded')]);
    expect(late.types()).toContain(T.addBlock);
  });
});
