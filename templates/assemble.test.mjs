import { describe, expect, it } from 'vitest';
import { mkdtempSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { assembleTemplate, TemplateError } from './assemble.mjs';

function fixture(files) {
  const dir = mkdtempSync(join(tmpdir(), 'folvaren-templates-'));
  mkdirSync(join(dir, 'blocks'));
  mkdirSync(join(dir, 'runtime'));
  for (const [name, text] of Object.entries(files)) writeFileSync(join(dir, name), text);
  return dir;
}

describe('template assembly', () => {
  it('gives the blank page text as 58 bytes of CR LF lines', () => {
    const text = assembleTemplate('blank');
    expect(text).toBe('page:\r\n  title: New Page\r\n  theme: default\r\n  blocks: []\r\n');
    expect(Buffer.byteLength(text, 'latin1')).toBe(58);
  });

  it('pastes run-time files in place of include lines, with CR LF and no final break', () => {
    const dir = fixture({
      'head.hbs': '<head>\n<script>\n@@include runtime/a.js@@\n</script>\n</head>\n',
      'runtime/a.js': 'var a = 1;\r\nvar b = 2;\n',
    });
    expect(assembleTemplate('head', dir)).toBe(
      '<head>\r\n<script>\r\nvar a = 1;\r\nvar b = 2;\r\n</script>\r\n</head>',
    );
  });

  it.each([
    ['a non-ASCII character', { 'page.hbs': '<p>caf\u00e9</p>' }, 'page', /not printable ASCII/],
    ['a lone carriage return', { 'page.hbs': 'a\rb' }, 'page', /lone carriage return/],
    [
      '"{{" in a run-time file',
      { 'head.hbs': '@@include runtime/x.js@@', 'runtime/x.js': 'var s = "{{";' },
      'head',
      /must not contain/,
    ],
    [
      'a non-ASCII run-time file',
      { 'head.hbs': '@@include runtime/x.css@@', 'runtime/x.css': 'a::after{content:"\u2192"}' },
      'head',
      /not printable ASCII/,
    ],
  ])('fails on %s', (_label, files, name, message) => {
    const dir = fixture(files);
    expect(() => assembleTemplate(name, dir)).toThrow(TemplateError);
    expect(() => assembleTemplate(name, dir)).toThrow(message);
  });
});
