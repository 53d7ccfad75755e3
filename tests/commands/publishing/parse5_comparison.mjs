#!/usr/bin/env node
// Publishes each document of a broad table with our writer and compares the
// result with what an independent parser that follows the current HTML
// standard (parse5) builds from the same document, written out with the
// writer's own documented changes: "<!DOCTYPE html>" in place of any document
// type, no comments, white space collapsed outside pre, textarea, listing,
// xmp and plaintext, attributes sorted (namespaced ones after the rest,
// written without their prefix), template contents left out. Style sheets and
// scripts are minified by the writer (whose minifiers have tests of their
// own): their contents are left out of the comparison.
//
//   node parse5_comparison.mjs PATH/TO/folvaren-minify
import { spawnSync } from 'node:child_process';
import { parse } from 'parse5';
import { documents } from './parse_cases.mjs';

const tool = process.argv[2];
if (!tool) {
  console.error('usage: parse5_comparison.mjs PATH/TO/folvaren-minify');
  process.exit(2);
}

const HTML = 'http://www.w3.org/1999/xhtml';
const XLINK = 'http://www.w3.org/1999/xlink';
const XML = 'http://www.w3.org/XML/1998/namespace';
const XMLNS = 'http://www.w3.org/2000/xmlns/';
const VOID = new Set([
  'area',
  'base',
  'basefont',
  'bgsound',
  'br',
  'col',
  'embed',
  'frame',
  'hr',
  'img',
  'input',
  'keygen',
  'link',
  'meta',
  'param',
  'source',
  'track',
  'wbr',
]);
const KEEPS_WHITE_SPACE = new Set(['pre', 'textarea', 'listing', 'xmp', 'plaintext']);
const DROPS_LEADING_LINE_FEED = new Set(['pre', 'textarea', 'listing']);
const RAW_TEXT = new Set(['xmp', 'iframe', 'noembed', 'noframes', 'plaintext', 'noscript']);
const CONTENT = '\u2026'; // stands for a style sheet's or script's contents
const isSpace = (c) => c === ' ' || c === '\n' || c === '\t' || c === '\r' || c === '\f';

const escapeText = (t) =>
  t
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/\u00a0/g, '&nbsp;');
const escapeAttribute = (t) =>
  t
    .replace(/&/g, '&amp;')
    .replace(/"/g, '&quot;')
    .replace(/\u00a0/g, '&nbsp;');
const compareBytes = (a, b) => {
  const x = Buffer.from(a);
  const y = Buffer.from(b);
  return Buffer.compare(x, y);
};

function attributeKey(a) {
  const ns = a.namespace === XLINK || a.namespace === XML || a.namespace === XMLNS ? a.namespace : '';
  return [a.prefix ? 1 : 0, a.prefix ?? '', ns, a.name];
}

function sortedAttributes(attrs) {
  return [...attrs].sort((a, b) => {
    const x = attributeKey(a);
    const y = attributeKey(b);
    if (x[0] !== y[0]) return x[0] - y[0];
    for (let i = 1; i < 4; i += 1) {
      const c = compareBytes(x[i], y[i]);
      if (c) return c;
    }
    return 0;
  });
}

// The writer's serialisation of a parse5 tree, as documented.
function reference(document) {
  let out = '<!DOCTYPE html>';
  const endsWithSpace = () => out.length > 0 && isSpace(out[out.length - 1]);
  const collapsed = (text, escape) => {
    let first = true;
    let i = 0;
    while (i < text.length) {
      let word = i;
      while (word < text.length && isSpace(text[word])) word += 1;
      if (word > i && !(first && endsWithSpace())) out += ' ';
      if (word === text.length) break;
      let end = word;
      while (end < text.length && !isSpace(text[end])) end += 1;
      out += escape(text.slice(word, end));
      first = false;
      i = end;
    }
  };
  const write = (element, keepers) => {
    const html = element.namespaceURI === HTML;
    const name = element.tagName;
    out += `<${name}`;
    for (const a of sortedAttributes(element.attrs)) out += ` ${a.name}="${escapeAttribute(a.value)}"`;
    out += '>';
    if (name === 'style' || name === 'script') {
      out += CONTENT;
    } else if (name !== 'template') {
      const keeps = keepers || (html && KEEPS_WHITE_SPACE.has(name));
      const escape = html && RAW_TEXT.has(name) ? (t) => t : escapeText;
      // Comments are not written, so the first child written counts.
      const first = element.childNodes.find((n) => n.nodeName !== '#comment');
      if (html && DROPS_LEADING_LINE_FEED.has(name) && first?.nodeName === '#text' && first.value.startsWith('\n')) {
        out += '\n';
      }
      for (const child of element.childNodes) {
        if (child.nodeName === '#text') {
          if (keeps) out += escape(child.value);
          else collapsed(child.value, escape);
        } else if (child.tagName) {
          write(child, keeps);
        }
      }
    }
    if (!(html && VOID.has(name))) out += `</${name}>`;
  };
  write(
    document.childNodes.find((n) => n.tagName === 'html'),
    false,
  );
  return out;
}

// Our output with the contents of its style sheets and scripts replaced the
// same way, found where a parser finds them.
function withContentsMarked(published) {
  const spans = [];
  const visit = (node) => {
    for (const child of node.childNodes ?? []) {
      if ((child.tagName === 'style' || child.tagName === 'script') && child.sourceCodeLocation?.endTag) {
        const from = child.sourceCodeLocation.startTag.endOffset;
        spans.push([from, child.sourceCodeLocation.endTag.startOffset]);
      } else {
        visit(child);
      }
    }
  };
  visit(parse(published, { sourceCodeLocationInfo: true }));
  let out = '';
  let at = 0;
  for (const [from, to] of spans.sort((a, b) => a[0] - b[0])) {
    out += published.slice(at, from) + CONTENT;
    at = to;
  }
  return out + published.slice(at);
}

// Every document in one run of the tool: each text after a line with its
// length in bytes, both ways.
function publishAll(pages) {
  const input = Buffer.concat(
    pages.flatMap((p) => {
      const bytes = Buffer.from(p);
      return [Buffer.from(`${bytes.length}\n`), bytes];
    }),
  );
  const run = spawnSync(tool, ['--html', '--each'], { input, maxBuffer: 1 << 28 });
  if (run.status !== 0) throw new Error(`the writer failed: ${run.stderr}`);
  const results = [];
  for (let at = 0; at < run.stdout.length;) {
    const lineEnd = run.stdout.indexOf(10, at);
    const length = Number(run.stdout.subarray(at, lineEnd).toString());
    results.push(run.stdout.subarray(lineEnd + 1, lineEnd + 1 + length).toString('utf8'));
    at = lineEnd + 1 + length;
  }
  return results;
}

const cases = [...documents()];
const published = publishAll(cases.map((c) => c.page));
let passed = 0;
let failed = 0;
for (const [i, { name, page }] of cases.entries()) {
  const expected = reference(parse(page));
  const actual = withContentsMarked(published[i]);
  if (actual === expected) {
    passed += 1;
  } else {
    failed += 1;
    console.log(
      `FAIL ${name}\n  page:      ${JSON.stringify(page)}\n  parse5:    ${JSON.stringify(expected)}\n  published: ${JSON.stringify(actual)}`,
    );
  }
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
