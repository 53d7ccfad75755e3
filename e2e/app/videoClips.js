// Real VP8/WebM clips for the whole-app tests and benchmarks, encoded at run
// time with the system's GStreamer (gst-launch-1.0: videotestsrc, vp8enc,
// webmmux). Moving noise at a high bitrate makes a clip large in few frames,
// so a clip of a hundred megabytes takes seconds to encode; a clip is kept in
// a folder of the machine's temporary folder and reused by later calls (and
// runs) that ask for the same size.
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const execFileAsync = promisify(execFile);

const MB = 1024 * 1024;
const WIDTH = 320;
const HEIGHT = 180;
const FPS = 15;
// What one frame of noise comes to at the encoder settings below, near enough
// to choose the number of frames; the clip is encoded again once if it
// misses the size asked for by more than 3%.
const BYTES_PER_FRAME_GUESS = 50 * 1024;
const CACHE = path.join(os.tmpdir(), 'folvaren-video-clips-v2');

async function encode(file, frames) {
  const partial = `${file}.${process.pid}.part`;
  await execFileAsync(
    'gst-launch-1.0',
    [
      '-q',
      'videotestsrc',
      `num-buffers=${frames}`,
      'pattern=snow',
      '!',
      `video/x-raw,width=${WIDTH},height=${HEIGHT},framerate=${FPS}/1`,
      '!',
      'vp8enc',
      'target-bitrate=200000000',
      'min-quantizer=0',
      'max-quantizer=4',
      'deadline=1',
      'cpu-used=16',
      `keyframe-max-dist=${FPS}`,
      '!',
      'webmmux',
      '!',
      'filesink',
      `location=${partial}`,
    ],
    { timeout: 300000 },
  );
  const { size } = await fs.stat(partial);
  return { partial, size };
}

const clipsMade = new Map();

// A WebM clip of about `megabytes` (within 3%), 320x180 at 15 frames a
// second (small frames: a player decodes it with little work, whatever its
// size on disk); resolves its path in the cache folder. Copy or link it where a
// page needs it.
export function videoClip(megabytes) {
  const key = String(megabytes);
  if (!clipsMade.has(key)) clipsMade.set(key, makeClip(megabytes));
  return clipsMade.get(key);
}

async function makeClip(megabytes) {
  await fs.mkdir(CACHE, { recursive: true });
  const file = path.join(CACHE, `noise-${megabytes}mb.webm`);
  const wanted = megabytes * MB;
  const existing = await fs.stat(file).catch(() => null);
  if (existing && Math.abs(existing.size - wanted) <= wanted * 0.03) return file;
  let frames = Math.max(5, Math.ceil(wanted / BYTES_PER_FRAME_GUESS));
  let made = await encode(file, frames);
  if (Math.abs(made.size - wanted) > wanted * 0.03) {
    await fs.rm(made.partial, { force: true });
    frames = Math.max(5, Math.ceil((frames * wanted) / made.size));
    made = await encode(file, frames);
  }
  // Another run may be making the same clip: each writes its own part and
  // the last rename wins with a whole clip.
  await fs.rename(made.partial, file);
  return file;
}

// Puts the clip of about `megabytes` at `target` (a hard link where the
// folders share a file system, else a copy).
export async function placeClip(megabytes, target) {
  const clip = await videoClip(megabytes);
  await fs.mkdir(path.dirname(target), { recursive: true });
  await fs.rm(target, { force: true });
  await fs.link(clip, target).catch(() => fs.copyFile(clip, target));
  return target;
}

// A video block of a clip at `filepath` (relative to the page), with the
// Video form's defaults: it plays by itself, muted, in a loop, without
// controls.
export const videoBlock = (id, filepath) => ({
  type: 'bg-video',
  id,
  video: { filepath, ext: 'webm', autostart: true, controls: false, loop: true, muted: true },
});
