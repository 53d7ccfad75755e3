// Proof that our minifiers keep meaning: every run-time script and style
// sheet (and fixtures with the hard cases) is minified by the built tool, then
// read back with independent parsers. Scripts must give the same token stream
// and the same syntax tree; style sheets the same tokens and the same tree.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import * as acorn from 'acorn';
import * as csstree from 'css-tree';
import { describe, expect, it } from 'vitest';
import { minifyTool } from './minify-tool.mjs';

const root = new URL('../..', import.meta.url).pathname;
const runtimeDir = join(root, 'templates/runtime');
const fixtureDir = join(root, 'tests/js/fixtures');

function minify(mode, text) {
  return execFileSync(minifyTool(), [mode], { input: text, maxBuffer: 1 << 26 }).toString('utf8');
}

function sourcesOf(dir, extension) {
  return readdirSync(dir)
    .filter((name) => name.endsWith(extension))
    .map((name) => ({ name, text: readFileSync(join(dir, name), 'utf8') }));
}

const jsOptions = (sourceType) => ({ ecmaVersion: 'latest', sourceType, allowHashBang: true });

function sourceTypeOf(text) {
  try {
    acorn.parse(text, jsOptions('module'));
    return 'module';
  } catch {
    return 'script';
  }
}

function jsTokens(text, sourceType) {
  return [...acorn.tokenizer(text, jsOptions(sourceType))].map((t) => [t.type.label, t.value]);
}

// The syntax tree without positions, which differ by design.
function jsTree(text, sourceType) {
  return JSON.parse(
    JSON.stringify(acorn.parse(text, jsOptions(sourceType)), (key, value) =>
      key === 'start' || key === 'end' || key === 'raw' ? undefined : typeof value === 'bigint' ? `${value}n` : value,
    ),
  );
}

function cssTokens(text) {
  const tokens = [];
  csstree.tokenize(text, (type, start, end) => {
    if (type !== csstree.tokenTypes.WhiteSpace && type !== csstree.tokenTypes.Comment) {
      tokens.push([csstree.tokenNames[type], text.slice(start, end)]);
    }
  });
  return tokens;
}

// Raw nodes (custom property values, rules the parser does not know) keep
// their text as written; they are compared by their tokens.
function cssTree(text) {
  const errors = [];
  const ast = csstree.parse(text, { onParseError: (e) => errors.push(e.message) });
  csstree.walk(ast, (node) => {
    if (node.type === 'Raw') node.value = JSON.stringify(cssTokens(node.value));
  });
  return { css: csstree.generate(ast), errors };
}

const scripts = [...sourcesOf(runtimeDir, '.js'), ...sourcesOf(fixtureDir, '.js')];
const sheets = [...sourcesOf(runtimeDir, '.css'), ...sourcesOf(fixtureDir, '.css')];

describe('JavaScript minifier', () => {
  it('has run-time scripts and fixtures to prove itself on', () => {
    expect(scripts.map((s) => s.name)).toContain('modern.js');
    expect(scripts.length).toBeGreaterThan(1);
  });

  it.each(scripts.map((s) => [s.name, s]))('keeps %s token for token', (name, { text }) => {
    const sourceType = sourceTypeOf(text);
    const minified = minify('--js', text);
    expect(minified.length).toBeLessThan(text.length);
    expect(jsTokens(minified, sourceType)).toEqual(jsTokens(text, sourceType));
    expect(jsTree(minified, sourceType)).toEqual(jsTree(text, sourceType));
  });
});

describe('CSS minifier', () => {
  it.each(sheets.map((s) => [s.name, s]))('keeps %s token for token', (name, { text }) => {
    const minified = minify('--css', text);
    expect(minified.length).toBeLessThan(text.length);
    const expectedTokens = cssTokens(text);
    // The last semicolon of a block is the one token we drop.
    const kept = expectedTokens.filter((t, i) => !(t[1] === ';' && expectedTokens[i + 1]?.[1] === '}'));
    expect(cssTokens(minified)).toEqual(kept);
    const before = cssTree(text);
    const after = cssTree(minified);
    expect(after.errors).toEqual(before.errors);
    expect(after.css).toEqual(before.css);
  });
});
