import { describe, expect, it } from 'vitest';
import { t } from './translate.js';

describe('t', () => {
  it.each([
    ['no parameters', 'Ready', undefined, 'Ready'],
    [
      'one placeholder',
      'Server unavailable: {host}',
      { host: 'maps.example.org' },
      'Server unavailable: maps.example.org',
    ],
    ['only the first occurrence', '{n} of {n}', { n: 3 }, '3 of {n}'],
    ['placeholder without a parameter stays', 'Hello {name}', { other: 'x' }, 'Hello {name}'],
    ['parameters in turn', '{a}-{b}', { a: '{b}', b: 'B' }, 'B-{b}'],
    ['replacement patterns are literal', 'Cost: {price}', { price: '$&$1' }, 'Cost: $&$1'],
  ])('%s', (_name, text, params, expected) => {
    expect(t('common.key', text, params)).toBe(expected);
  });
});
