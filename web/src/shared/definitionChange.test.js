import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { applyDefinitionChange, definitionChange, DefinitionMirror } from './definitionChange.js';

const block = (id, extra = {}) => ({ type: 'banner', id, content: `text of ${id}`, ...extra });
const [h, a, b, c, f] = ['h', 'a', 'b', 'c', 'f'].map((id) => block(id));
const page = (blocks, extra = {}) => ({
  title: 'Trip',
  locale: '',
  theme: 'default',
  blocks,
  actions: {},
  triggers: {},
  version: '1.0',
  ...extra,
});

describe('a definition change', () => {
  const before = page([h, a, b, c, f]);
  const editedB = block('b', { content: 'new' });
  it.each([
    ['an edit carries the edited block alone', page([h, a, editedB, c, f]), { at: 2, remove: 1, insert: [editedB] }],
    ['an added block', page([h, a, b, c, block('n'), f]), { at: 4, remove: 0, insert: [block('n')] }],
    ['a removal carries no block', page([h, a, c, f]), { at: 2, remove: 1, insert: [] }],
    [
      'a move carries where the blocks were, not the blocks',
      page([h, b, a, c, f]),
      { at: 1, remove: 2, insert: [null, null], from: [2, 1] },
    ],
    ['nothing changed', page([h, a, b, c, f]), { at: 5, remove: 0, insert: [] }],
  ])('%s', (_name, after, blocks) => {
    const change = definitionChange(before, after);
    expect(change.blocks).toEqual(blocks);
    expect(change.set).toEqual({});
    expect(applyDefinitionChange(before, change)).toEqual(after);
  });

  it('carries the members that changed by value, and their order; a member left out is gone', () => {
    const after = {
      blocks: before.blocks,
      title: 'Pier',
      actions: {},
      triggers: { t: { action: 'x' } },
      version: '1.0',
    };
    const change = definitionChange(before, after);
    expect(change.set).toEqual({ title: 'Pier', triggers: { t: { action: 'x' } } });
    const rebuilt = applyDefinitionChange(before, change);
    expect(rebuilt).toEqual(after);
    expect(Object.keys(rebuilt)).toEqual(Object.keys(after));
  });

  it('keeps the previous definition itself when nothing changed', () => {
    const same = { ...before, blocks: [...before.blocks], actions: {} };
    expect(applyDefinitionChange(before, definitionChange(before, same))).toBe(before);
  });

  it.each([
    ['there is no previous definition', undefined, page([a])],
    ['the new blocks are not a list', before, { title: 'x', blocks: 'text' }],
    ['the previous blocks were not a list', { blocks: 'text' }, page([a])],
    ['the new definition is not a record', before, null],
  ])('is the whole definition when %s', (_name, previous, next) => {
    expect(definitionChange(previous, next)).toEqual({ whole: next });
    expect(applyDefinitionChange(previous, definitionChange(previous, next))).toBe(next);
  });

  it('cannot be applied without a previous definition', () => {
    expect(() => applyDefinitionChange(undefined, definitionChange(before, before))).toThrow(
      /before any whole definition/,
    );
  });

  it('rebuilds any next block list from any previous one', () => {
    const pool = Array.from({ length: 8 }, (_, i) => block(`p${i}`));
    const list = fc.array(
      fc.oneof(
        fc.constantFrom(...pool),
        fc.integer({ min: 0, max: 99 }).map((n) => block(`new${n}`)),
      ),
      { maxLength: 12 },
    );
    fc.assert(
      fc.property(list, list, fc.constantFrom('Trip', 'Pier'), (first, second, title) => {
        const previous = page(first);
        const next = page(second, { title });
        const change = structuredClone(definitionChange(previous, next));
        const rebuilt = applyDefinitionChange(previous, change);
        expect(rebuilt).toEqual(next);
        // blocks kept from before are the editor's own records, not copies
        for (const kept of rebuilt.blocks) if (first.includes(kept)) expect(kept).toBe(first[first.indexOf(kept)]);
      }),
    );
  });
});

describe("the editor's mirror of the model's definition", () => {
  it('gives each answer carrying a change its whole definition, in the same place of the record', () => {
    const mirror = new DefinitionMirror();
    const opened = page([a, b]);
    const first = mirror.complete({
      type: 'open_definition',
      response: { changed: true, definitionChange: { whole: opened }, error: '' },
    });
    expect(Object.keys(first.response)).toEqual(['changed', 'def', 'error']);
    expect(first.response.def).toBe(opened);
    const edited = page([a, block('b', { content: 'x' })]);
    const second = mirror.complete({
      type: 'edit_block',
      response: { changed: true, definitionChange: definitionChange(opened, edited) },
    });
    expect(second.response.def).toEqual(edited);
    expect(second.response.def.blocks[0]).toBe(a);
  });

  it.each([
    ['a fetched block', { type: 'fetch_block', response: block('a') }],
    ['a published page', { type: 'publish', response: { html: '<p>', transfers: [] } }],
    ['a text', { type: 'error', response: 'Worker error' }],
    ['an answer that carries its whole definition', { type: 'open_definition', response: { def: page([]) } }],
  ])('passes %s as it is', (_name, message) => {
    expect(new DefinitionMirror().complete(message)).toBe(message);
  });
});
