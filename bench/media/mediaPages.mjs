// Page files with real video clips for the media benchmark: a page of video
// blocks (the Video form's defaults: autoplay, loop, muted) and a page at
// every limit at once (its blocks, its text and its media).
import fs from 'node:fs/promises';
import path from 'node:path';
import { stringify } from 'yaml';

import appConfig from '../../config/app-config.json' with { type: 'json' };
import { placeClip, videoBlock } from '../../e2e/app/videoClips.js';

// A page of one video block per entry of `clipMegabytes` (clips of about
// that size, each its own file in the page's media folder) and a text.
export async function writeClipPage(dir, clipMegabytes, name = 'clips') {
  const blocks = [];
  for (const [i, megabytes] of clipMegabytes.entries()) {
    const file = `${name}_media/clip-${i}.webm`;
    await placeClip(megabytes, path.join(dir, file));
    blocks.push(videoBlock(`video-${i}`, file));
  }
  blocks.push({ type: 'centred', id: 'centred', content: 'Below the videos.' });
  const pagePath = path.join(dir, `${name}.folvaren`);
  await fs.writeFile(pagePath, stringify({ title: 'Clips', blocks }));
  return { pagePath, videos: clipMegabytes.length, blocks: blocks.length };
}

// A page at every limit: as many blocks as a page may have, a page text just
// below the page file limit, and video clips that together come just below
// what a page's media may hold (`clipMegabytes`, their sum below it).
export async function writePageAtLimits(dir, clipMegabytes, name = 'limits') {
  const { pageBlocks, pageFileBytes } = appConfig.limits;
  const videos = [];
  for (const [i, megabytes] of clipMegabytes.entries()) {
    const file = `${name}_media/clip-${i}.webm`;
    await placeClip(megabytes, path.join(dir, file));
    videos.push(videoBlock(`video-${i}`, file));
  }
  const texts = pageBlocks - videos.length;
  const frame = stringify({ title: 'At every limit', blocks: [...videos, { type: 'centred', id: 'c', content: '' }] });
  // Each text block's content fills its share of what the file may hold.
  const share = Math.floor((pageFileBytes - 256 * 1024 - frame.length) / texts) - 64;
  const words = 'All work and no play makes a dull story. '
    .repeat(Math.ceil(share / 41))
    .slice(0, share)
    .trim();
  const lines = [`title: At every limit`, 'blocks:'];
  for (const video of videos) {
    lines.push(`  - ${JSON.stringify(video)}`);
  }
  for (let i = 0; i < texts; i++) {
    lines.push(`  - type: ${i % 2 ? 'centred' : 'banner'}`, `    id: text-${i}`, `    content: "${i} ${words}"`);
  }
  const pagePath = path.join(dir, `${name}.folvaren`);
  const text = `${lines.join('\n')}\n`;
  await fs.writeFile(pagePath, text);
  const media = await Promise.all(videos.map((video) => fs.stat(path.join(dir, video.video.filepath))));
  return {
    pagePath,
    videos: videos.length,
    blocks: pageBlocks,
    textBytes: Buffer.byteLength(text),
    mediaBytes: media.reduce((sum, { size }) => sum + size, 0),
  };
}
