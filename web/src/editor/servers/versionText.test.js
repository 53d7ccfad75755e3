import { describe, expect, it } from 'vitest';
import { t } from '../i18n/translate.js';
import { versionText } from './versionText.js';

describe('versionText', () => {
  it.each([
    ['a release build', { isDev: false, isDebug: false }, 'Version: 0.1.0'],
    ['the development environment', { isDev: true, isDebug: false }, 'Version: 0.1.0 (dev) 2026-01-30'],
    ['a debug build', { isDev: false, isDebug: true }, 'Version: 0.1.0 (debug) 2026-01-30'],
  ])('%s', (_name, flags, expected) => {
    expect(versionText('0.1.0', { ...flags, buildDate: '2026-01-30' }, t)).toBe(expected);
  });
});
