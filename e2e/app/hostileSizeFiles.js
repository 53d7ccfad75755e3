// Page files that try to take the machine's memory or time, written at run
// time into a folder (the whole-app tests and bench/hostile/ share them):
// a page text far larger than any story, a medium that is a huge sparse
// file (an archive carries it in a few kilobytes), one large text anchored
// once and aliased in many blocks, and a page of very many small blocks.
import { once } from 'node:events';
import { createWriteStream } from 'node:fs';
import fs from 'node:fs/promises';
import path from 'node:path';
import { stringify } from 'yaml';

const MB = 1024 * 1024;
const PHRASE = 'All work and no play makes a dull story. ';

// `bytes` of plain words on one line.
function wordsOf(bytes) {
  return PHRASE.repeat(Math.ceil(bytes / PHRASE.length))
    .slice(0, bytes)
    .trimEnd();
}

// Streams `head`, then `bytes` of words, then `tail` into `file`, a
// megabyte at a time, so that a page of hundreds of megabytes never sits
// whole in the writer's memory.
async function writeLongLine(file, head, bytes, tail) {
  const out = createWriteStream(file);
  const chunk = wordsOf(MB).padEnd(MB, '.');
  const write = async (text) => {
    if (!out.write(text)) await once(out, 'drain');
  };
  await write(head);
  for (let left = bytes; left > 0; left -= MB) await write(left >= MB ? chunk : chunk.slice(0, left));
  await write(tail);
  out.end();
  await once(out, 'finish');
}

const centred = (i, content) => ({ type: 'centred', id: `centred-${i}`, content });

// One block whose text alone is `megabytes` long. `sparse`: only the page's
// first lines are written and the file is then made that long, as a file
// is judged by its size before a byte of it is read.
export async function writeHugePage(dir, megabytes, { name = 'huge', sparse = false } = {}) {
  const pagePath = path.join(dir, `${name}.folvaren`);
  const head = 'title: Huge\nblocks:\n  - type: centred\n    id: centred-0\n    content: ';
  if (sparse) {
    await fs.writeFile(pagePath, head);
    await fs.truncate(pagePath, megabytes * MB);
  } else {
    await writeLongLine(pagePath, head, megabytes * MB, '\n');
  }
  return pagePath;
}

// A page whose header shows `story_media/header.png`, a sparse file of
// `megabytes` (nothing is written but its length).
export async function writeSparseMediaPage(dir, megabytes, name = 'sparse') {
  const media = path.join(dir, `${name}_media`);
  await fs.mkdir(media, { recursive: true });
  const mediaPath = path.join(media, 'header.png');
  const handle = await fs.open(mediaPath, 'w');
  await handle.truncate(megabytes * MB);
  await handle.close();
  const pagePath = path.join(dir, `${name}.folvaren`);
  await fs.writeFile(
    pagePath,
    stringify({
      title: 'Sparse',
      blocks: [
        { type: 'header', id: 'header-0', title: 'Sparse', filepath: `${name}_media/header.png` },
        centred(1, 'Below the header.'),
      ],
    }),
  );
  return { pagePath, mediaPath };
}

// A text of `megabytes` anchored in the first block and aliased in each of
// the `aliases` blocks after it.
export async function writeAliasFanoutPage(dir, megabytes, aliases, name = 'aliases') {
  const pagePath = path.join(dir, `${name}.folvaren`);
  const head = 'title: Aliases\nblocks:\n  - type: centred\n    id: centred-0\n    content: &story ';
  let tail = '\n';
  for (let i = 1; i <= aliases; i++) tail += `  - type: centred\n    id: centred-${i}\n    content: *story\n`;
  await writeLongLine(pagePath, head, megabytes * MB, tail);
  return pagePath;
}

// `count` short centred blocks.
export async function writeManyBlocksPage(dir, count, name = 'many') {
  const pagePath = path.join(dir, `${name}.folvaren`);
  const out = createWriteStream(pagePath);
  out.write('title: Many\nblocks:\n');
  for (let i = 0; i < count; i++) {
    const block = `  - type: centred\n    id: centred-${i}\n    content: Paragraph ${i} of a very long page.\n`;
    if (!out.write(block)) await once(out, 'drain');
  }
  out.end();
  await once(out, 'finish');
  return pagePath;
}
