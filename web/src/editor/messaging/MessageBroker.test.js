import { afterEach, describe, expect, it, vi } from 'vitest';
import { MessageBroker } from './MessageBroker.js';
import { createDefinitionDescriber } from '../../shared/definitionChange.js';

afterEach(() => vi.restoreAllMocks());

function wiredExcept(missing) {
  const broker = new MessageBroker({ inlineMedia: async (html) => html });
  if (missing !== 'model sender') broker.setModelSender(() => {});
  if (missing !== 'preview listener') broker.setPreviewListener(() => {});
  if (missing !== 'preview sender') broker.setPreviewSender(() => {});
  if (missing !== 'model listener') broker.registerModelListener(() => {});
  return broker;
}

describe('MessageBroker connection', () => {
  it.each(['model sender', 'preview listener', 'preview sender', 'model listener'])(
    'is not connected without a %s',
    (missing) => {
      expect(wiredExcept(missing).isConnected).toBe(false);
    },
  );

  it('calls waiting callbacks once when wired, and later ones at once', () => {
    const broker = wiredExcept('model listener');
    const waiting = vi.fn();
    const withdrawn = vi.fn();
    broker.onConnect(waiting);
    broker.onConnect(withdrawn)();
    const id = broker.registerModelListener(() => {});
    broker.removeModelListener(id);
    broker.registerModelListener(() => {});
    expect(broker.isConnected).toBe(true);
    expect(waiting).toHaveBeenCalledTimes(1);
    expect(withdrawn).not.toHaveBeenCalled();
    const late = vi.fn();
    broker.onConnect(late);
    expect(late).toHaveBeenCalledTimes(1);
  });

  it('stays connected when listeners go', () => {
    const broker = wiredExcept('none');
    broker.removeModelListener('ml_1');
    expect(broker.isConnected).toBe(true);
  });

  it('refuses what cannot be called', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const broker = new MessageBroker(null);
    expect(typeof broker.onConnect('nope')).toBe('function');
    expect(warn).toHaveBeenCalledWith('[MessageBroker] Invalid listener provided to broker.onConnect()');
    expect(broker.registerModelListener(42)).toBe('');
    expect(error).toHaveBeenCalledWith('[MessageBroker] Cannot register model listener, not callable');
  });
});

describe('MessageBroker.onModelMessage', () => {
  function brokerWithListeners() {
    const broker = new MessageBroker(null);
    const seen = [];
    const first = broker.registerModelListener((m) => seen.push(['first', m.type]));
    const named = broker.registerModelListener((m) => seen.push(['named', m.type]), 'publish-1');
    const last = broker.registerModelListener((m) => seen.push(['last', m.type]));
    return { broker, seen, ids: [first, named, last] };
  }

  it('numbers listeners ml_1, ml_2 … and keeps given ids', () => {
    expect(brokerWithListeners().ids).toEqual(['ml_1', 'publish-1', 'ml_2']);
  });

  it.each([
    [
      'a responseId naming a listener reaches it alone',
      { type: 'publish', responseId: 'publish-1' },
      [['named', 'publish']],
    ],
    [
      'an unknown responseId reaches everyone',
      { type: 'publish', responseId: 'gone' },
      [
        ['first', 'publish'],
        ['named', 'publish'],
        ['last', 'publish'],
      ],
    ],
    [
      'no responseId reaches everyone in order',
      { type: 'add_block' },
      [
        ['first', 'add_block'],
        ['named', 'add_block'],
        ['last', 'add_block'],
      ],
    ],
  ])('%s', (_name, message, expected) => {
    const { broker, seen } = brokerWithListeners();
    broker.onModelMessage(message);
    expect(seen).toEqual(expected);
  });
});

describe('MessageBroker: the definition of each answer', () => {
  it('rebuilds it for every listener, the one a responseId names too', () => {
    const broker = new MessageBroker(null);
    const defs = [];
    broker.registerModelListener((m) => defs.push(['all', m.type, m.response.def]));
    broker.registerModelListener((m) => defs.push(['named', m.type, m.response.def]), 'open-1');
    const model = createDefinitionDescriber();
    const a = { type: 'banner', id: 'a' };
    const opened = { title: 'Trip', blocks: [a] };
    const added = { title: 'Trip', blocks: [a, { type: 'spacer', id: 's' }] };
    broker.onModelMessage({
      responseId: 'open-1',
      type: 'open_definition',
      response: model.describe({ changed: true, def: opened }),
    });
    broker.onModelMessage({ type: 'add_block', response: model.describe({ changed: true, def: added, blockId: 's' }) });
    broker.onModelMessage({ type: 'editor_update', response: { changed: true, definitionChange: model.unchanged() } });
    expect(defs).toEqual([
      ['named', 'open_definition', opened],
      ['all', 'add_block', added],
      ['named', 'add_block', added],
      ['all', 'editor_update', added],
      ['named', 'editor_update', added],
    ]);
    expect(defs[1][2].blocks[0]).toBe(defs[0][2].blocks[0]);
  });

  it('a change it cannot rebuild is passed on with a console error', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const broker = new MessageBroker(null);
    const seen = vi.fn();
    broker.registerModelListener(seen);
    const change = { keys: ['blocks'], set: {}, blocks: { at: 0, remove: 0, insert: [] } };
    broker.onModelMessage({ type: 'add_block', response: { changed: true, definitionChange: change } });
    expect(seen).toHaveBeenCalledTimes(1);
    expect(error).toHaveBeenCalledWith(
      '[MessageBroker] Cannot rebuild the page definition of an answer:',
      expect.any(Error),
    );
  });
});

describe('MessageBroker.sendBlockToPreview', () => {
  it('puts the media in, then posts without waiting for the document', async () => {
    const inlineMedia = vi.fn(async (html) => ({ ...html, body: html.body.replace('{SRC}', 'data:x') }));
    const broker = new MessageBroker({ inlineMedia });
    const send = vi.fn();
    broker.setPreviewSender(send);
    const def = { blocks: [] };
    await broker.sendBlockToPreview({ head: {}, body: '<img src="{SRC}">' }, '[data-block-id="b"]', 'replace', def);
    expect(inlineMedia).toHaveBeenCalledWith({ head: {}, body: '<img src="{SRC}">' }, def);
    expect(send).toHaveBeenCalledWith(
      { head: {}, body: '<img src="data:x">' },
      'replace',
      false,
      '[data-block-id="b"]',
    );
  });

  it("hands blocks to the preview's ordered sender when it has one", async () => {
    const media = { inlineMedia: vi.fn() };
    const broker = new MessageBroker(media);
    const sendBlock = vi.fn();
    broker.setPreviewSender(vi.fn(), sendBlock);
    await broker.sendBlockToPreview({ body: '' }, 'body', 'append', { blocks: [] });
    expect(sendBlock).toHaveBeenCalledWith({ body: '' }, 'body', 'append', { blocks: [] }, media);
    expect(media.inlineMedia).not.toHaveBeenCalled();
  });
});
