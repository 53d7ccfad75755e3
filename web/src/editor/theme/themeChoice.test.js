import { describe, expect, it } from 'vitest';
import { createStorage } from '../state/storage.js';
import { memoryStorage } from '../testing/fixtures.js';
import { THEME_KEY, appliedMode, normaliseThemeChoice, storedChoice } from './themeChoice.js';

describe('normaliseThemeChoice', () => {
  it.each([
    ['  Light ', 'light'],
    ['DARK', 'dark'],
    ['system', 'system'],
    ['blue', undefined],
    ['', undefined],
    [null, undefined],
  ])('%j gives %j', (value, expected) => {
    expect(normaliseThemeChoice(value)).toBe(expected);
  });
});

describe('appliedMode', () => {
  it.each([
    ['dark', false, 'dark'],
    ['light', true, 'light'],
    ['system', true, 'dark'],
    ['system', false, 'light'],
    ['sepia', true, 'light'],
  ])('choice %s with a dark system %s applies %s', (choice, systemDark, expected) => {
    expect(appliedMode(choice, systemDark)).toBe(expected);
  });
});

describe('storedChoice', () => {
  it.each([
    ['nothing stored', undefined, 'system'],
    ['a stored mode', 'dark', 'dark'],
    ['a stored text that is no mode reads as light, as it is applied', 'sepia', 'light'],
  ])('%s', (_name, stored, expected) => {
    const raw = memoryStorage(stored === undefined ? {} : { [THEME_KEY]: stored });
    expect(storedChoice(createStorage(raw))).toBe(expected);
  });
});
