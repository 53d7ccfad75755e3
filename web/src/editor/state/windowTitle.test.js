import { describe, expect, it } from 'vitest';
import { windowTitleFor } from './windowTitle.js';
import { configDocument } from '../testing/fixtures.js';

describe('windowTitleFor', () => {
  const { view } = configDocument();
  it.each([
    ['New Page', 'Tornwel Folvaren - New Page'],
    ['Harbour Walk', 'Tornwel Folvaren - Harbour Walk'],
    ['', 'Tornwel Folvaren'],
    [undefined, 'Tornwel Folvaren'],
  ])('page title %j gives %j', (title, expected) => {
    expect(windowTitleFor(view, title)).toBe(expected);
  });
});
