import { describe, expect, it } from 'vitest';
import { mimeTypeForExtension } from './mediaTypes.js';

describe('mimeTypeForExtension', () => {
  it.each([
    ['jpg', 'image/jpeg'],
    ['png', 'image/png'],
    ['webp', 'image/webp'],
    ['mp4', 'video/mp4'],
    ['ogg', 'video/ogg'],
    ['ogv', 'video/ogg'],
    ['webm', 'video/webm'],
    ['JPG', 'application/octet-stream'],
    ['jpeg', 'application/octet-stream'],
    ['gif', 'application/octet-stream'],
    ['', 'application/octet-stream'],
    ['toString', 'application/octet-stream'],
  ])('%j is %s', (extension, expected) => {
    expect(mimeTypeForExtension(extension)).toBe(expected);
  });
});
