import { describe, expect, it } from 'vitest';
import { createStorage } from './storage.js';
import { memoryStorage } from '../testing/fixtures.js';

describe('createStorage', () => {
  it.each([
    ['absent key', undefined, undefined],
    ['a plain text', 'dark', 'dark'],
    ['a JSON object', '{"a":1}', { a: 1 }],
    ['a JSON list after white space', '  [1,2]', [1, 2]],
    ['broken JSON stays text', '{not json', '{not json'],
    ['a number-looking text stays text', '42', '42'],
  ])('get: %s', (_name, stored, expected) => {
    const storage = createStorage(memoryStorage(stored === undefined ? {} : { k: stored }));
    expect(storage.get('k')).toEqual(expected);
  });

  it('stores texts unchanged, other values as JSON, and removes keys', () => {
    const raw = memoryStorage();
    const storage = createStorage(raw);
    storage.store('text', 'light');
    storage.store('value', { servers: ['a'] });
    expect(raw.getItem('text')).toBe('light');
    expect(raw.getItem('value')).toBe('{"servers":["a"]}');
    storage.remove('text');
    expect(raw.getItem('text')).toBeNull();
  });
});
