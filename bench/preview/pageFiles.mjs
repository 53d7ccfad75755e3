// Story page files for the real-app benchmark: the blocks of
// bench/model/pageFixture.mjs, with their pictures and videos written into
// the page's own media folder, as a saved page keeps them.
import { randomBytes } from 'node:crypto';
import fs from 'node:fs/promises';
import path from 'node:path';
import { stringify } from 'yaml';

import { pageOf } from '../model/pageFixture.mjs';

const MEDIA_BYTES = 16 * 1024;

// Writes `<name>.folvaren` with `count` blocks into `dir`; resolves its path
// and the text of the banner nearest the middle of the page.
export async function writePageFile(dir, name, count) {
  const folder = `${name}_media`;
  await fs.mkdir(path.join(dir, folder), { recursive: true });
  const { page } = pageOf(count);
  const files = new Set();
  const local = (holder) => {
    const file = path.basename(holder.filepath);
    files.add(file);
    holder.filepath = `${folder}/${file}`;
  };
  for (const block of page.blocks) {
    if (block.filepath) local(block);
    if (block.video?.filepath) local(block.video);
  }
  await Promise.all([...files].map((file) => fs.writeFile(path.join(dir, folder, file), randomBytes(MEDIA_BYTES))));
  const pagePath = path.join(dir, `${name}.folvaren`);
  await fs.writeFile(pagePath, stringify({ page }));
  const banners = page.blocks.filter((block) => block.type === 'banner');
  const middle = banners[Math.floor(banners.length / 2)];
  return { pagePath, count, banner: middle.content };
}
