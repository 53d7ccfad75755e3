// Builds the 13 built-in template texts from the sources in this folder.
//
// Sources are plain files with LF or CR LF line breaks:
//   blank.yaml              the text of a new page definition
//   page.hbs, head.hbs      the page skeleton and the published page's head
//   blocks/<name>.hbs       the ten block templates
//   runtime/*               style sheets and scripts pasted into head.hbs
// A line of head.hbs (or any template) that reads exactly
//   @@include runtime/<file>@@
// is replaced by that file's content. Run-time files are plain CSS and
// JavaScript: they must not contain "{{", which Handlebars would read.
//
// Every assembled text is ASCII with CR LF line breaks; only "blank" ends with
// a line break. Used by the native build (CLI: --out DIR), by the JS tests and
// by the preview page, so there is one copy of every text.
import { readFileSync, writeFileSync, mkdirSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const TEMPLATES_DIR = dirname(fileURLToPath(import.meta.url));

export const BLOCK_TEMPLATE_NAMES = [
  'banner', 'bg-image', 'bg-video', 'centred', 'footer',
  'header', 'sidetext', 'spacer', 'two-column', 'webmap91',
];

// In the order the template store inserts them.
export const TEMPLATE_NAMES = ['blank', 'head', 'page', ...BLOCK_TEMPLATE_NAMES];

const INCLUDE_LINE = /^@@include ([A-Za-z0-9_./-]+)@@$/;

export function sourcePath(name, dir = TEMPLATES_DIR) {
  if (name === 'blank') return join(dir, 'blank.yaml');
  if (name === 'head' || name === 'page') return join(dir, `${name}.hbs`);
  return join(dir, 'blocks', `${name}.hbs`);
}

function splitLines(text) {
  return text.replace(/\r\n/g, '\n').split('\n');
}

export class TemplateError extends Error {}

function checkAscii(text, where) {
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c > 0x7e || (c < 0x20 && c !== 0x0a && c !== 0x0d && c !== 0x09)) {
      const line = text.slice(0, i).split('\n').length;
      throw new TemplateError(`${where}:${line}: character U+${c.toString(16).padStart(4, '0')} is not printable ASCII`);
    }
  }
  if (/\r(?!\n)/.test(text)) throw new TemplateError(`${where}: lone carriage return`);
}

export function readRuntimeFile(relPath, dir = TEMPLATES_DIR) {
  const path = join(dir, relPath);
  const text = readFileSync(path, 'utf8');
  checkAscii(text, relPath);
  if (text.includes('{{')) throw new TemplateError(`${relPath}: run-time files must not contain "{{"`);
  return text;
}

export function assembleTemplate(name, dir = TEMPLATES_DIR) {
  const path = sourcePath(name, dir);
  const raw = readFileSync(path, 'utf8');
  checkAscii(raw, path);
  const lines = [];
  for (const line of splitLines(raw)) {
    const m = INCLUDE_LINE.exec(line.trim());
    if (m) {
      const included = splitLines(readRuntimeFile(m[1], dir));
      while (included.length && included[included.length - 1] === '') included.pop();
      lines.push(...included);
    } else {
      lines.push(line);
    }
  }
  while (lines.length && lines[lines.length - 1] === '') lines.pop();
  let text = lines.join('\r\n');
  if (name === 'blank') text += '\r\n';
  if (/(^|[^\r])\n/.test(text)) throw new TemplateError(`${name}: lone line feed`);
  return text;
}

export function assembleTemplates(dir = TEMPLATES_DIR) {
  const out = new Map();
  for (const name of TEMPLATE_NAMES) out.set(name, assembleTemplate(name, dir));
  return out;
}

export function listRuntimeFiles(dir = TEMPLATES_DIR) {
  return readdirSync(join(dir, 'runtime')).sort();
}

function main(argv) {
  const i = argv.indexOf('--out');
  if (i < 0 || !argv[i + 1]) {
    console.error('usage: node templates/assemble.mjs --out DIR');
    process.exit(2);
  }
  const outDir = argv[i + 1];
  mkdirSync(outDir, { recursive: true });
  try {
    for (const [name, text] of assembleTemplates()) writeFileSync(join(outDir, name), text, 'latin1');
  } catch (e) {
    console.error(`template assembly failed: ${e.message}`);
    process.exit(1);
  }
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) main(process.argv.slice(2));
