import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { parse } from 'yaml';
import { CODE_UPDATE_FAILURE, createCodeUpdater } from './codeUpdater.js';
import { definitionFromCode } from './codeText.js';

describe('definitionFromCode', () => {
  it.each([
    ['wrapped in page', 'page:\n  title: A\n  blocks: []\n', { title: 'A', blocks: [] }],
    ['page fields at the top level', 'title: A\nblocks: []\n', { title: 'A', blocks: [] }],
    ['an empty page member falls back to the whole mapping', 'page:\ntitle: B\n', { page: null, title: 'B' }],
  ])('%s', async (_name, text, expected) => {
    expect(await definitionFromCode(text)).toEqual(expected);
  });

  it.each([
    ['invalid YAML', 'page:\n  title: "unclosed\n'],
    ['a list', '- a\n- b\n'],
    ['a bare word', 'title'],
    ['empty text', ''],
  ])('refuses %s', async (_name, text) => {
    await expect(definitionFromCode(text)).rejects.toThrow();
  });
});

describe('createCodeUpdater', () => {
  let sent;
  let logError;
  let restoreMedia;
  const updater = () => createCodeUpdater({ delay: 800, restoreMedia, send: (m) => sent.push(m), logError });

  beforeEach(() => {
    vi.useFakeTimers();
    sent = [];
    logError = vi.fn();
    restoreMedia = vi.fn(async (definition) => {
      for (const block of definition.blocks ?? []) if (block.filepath) block.src = `data:${block.filepath}`;
      return definition;
    });
  });
  afterEach(() => vi.useRealTimers());

  const pageText = (title) => `page:\n  title: ${title}\n  blocks:\n    - type: header\n      filepath: /m/a.png\n`;

  it('sends one code_change with the last text, 800 ms after the last change', async () => {
    const update = updater();
    for (const title of ['T', 'Ti', 'Tit', 'Title']) {
      update(pageText(title));
      await vi.advanceTimersByTimeAsync(500);
    }
    expect(sent).toEqual([]);
    await vi.advanceTimersByTimeAsync(300);
    expect(sent).toHaveLength(1);
    expect(sent[0].type).toBe('code_change');
    expect(parse(sent[0].request)).toEqual({
      title: 'Title',
      blocks: [{ type: 'header', filepath: '/m/a.png', src: 'data:/m/a.png' }],
    });
  });

  it.each([
    ['invalid YAML', 'page: [unclosed', false, 'Flow sequence'],
    ['media that fail to load', pageText('X'), true, 'read failed'],
  ])('logs %s and sends nothing; the next change tries again', async (_name, text, mediaFails, message) => {
    if (mediaFails) {
      restoreMedia.mockImplementationOnce(async () => {
        throw new Error('read failed');
      });
    }
    const update = updater();
    update(text);
    await vi.advanceTimersByTimeAsync(800);
    expect(sent).toEqual([]);
    expect(logError).toHaveBeenCalledWith(CODE_UPDATE_FAILURE, expect.any(Error));
    expect(String(logError.mock.calls[0][1].message)).toContain(message);

    update(pageText('Fixed'));
    await vi.advanceTimersByTimeAsync(800);
    expect(sent.map((m) => parse(m.request).title)).toEqual(['Fixed']);
  });

  it('flush sends a waiting edit at once', async () => {
    const update = updater();
    update(pageText('Now'));
    update.flush();
    await vi.advanceTimersByTimeAsync(0);
    expect(sent.map((m) => parse(m.request).title)).toEqual(['Now']);
  });
});
