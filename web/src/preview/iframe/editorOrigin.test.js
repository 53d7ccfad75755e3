// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { editorOriginFor } from './editorOrigin.js';

describe("the preview's editor origin", () => {
  const preview = {
    origin: { dev: 'http://localhost:3055', prod: 'folvaren://preview' },
    editorOrigin: { dev: 'http://localhost:3055', prod: 'folvaren://localhost' },
  };
  it.each([
    ['folvaren://preview', 'folvaren://localhost'],
    ['http://localhost:3055', 'http://localhost:3055'],
    // A copy of the page under the editor's origin, or anywhere else, has no editor.
    ['folvaren://localhost', null],
    ['http://127.0.0.2:8000', null],
    ['null', null],
  ])('a page at %s answers %s', (own, editor) => {
    expect(editorOriginFor(own, preview)).toBe(editor);
  });

  it('answers no one for an environment without an editor origin', () => {
    expect(editorOriginFor('folvaren://preview', { origin: preview.origin })).toBe(null);
  });

  it('is configured for the shipped preview origin', () => {
    expect(editorOriginFor('folvaren://preview')).toBe('folvaren://localhost');
  });
});
