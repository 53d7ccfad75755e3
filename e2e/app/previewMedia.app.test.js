// The page's media in the preview of the real application, with real VP8/WebM
// clips: a video block plays there as it does on the published page (muted
// autoplay) after it is added, edited and moved, after a theme change and
// after a page is opened, also a clip far larger than an address holding the
// file's bytes could carry, and as the author scrolls to it down a long page;
// and a page's script reads no file through the media server but those its
// page names.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterEach, describe, expect, it } from 'vitest';
import { stringify } from 'yaml';

import { attackHtml, READ_ATTEMPTS } from './attackKit.js';
import { waitForEditor, waitForWorkspace } from './editorSteps.js';
import { answerFileDialog } from './fileDialogs.js';
import { startApp } from './harness.js';
import { click, hover, inFrame, previewScript, typeKeys } from './pointer.js';
import { placeClip, videoBlock } from './videoClips.js';
import { waitUntil } from './waiting.js';

// A 3 x 2 PNG, and a 1 x 1 one.
const PNG_3X2 = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAYAAACddGYaAAAAEUlEQVR4nGP4z8DwH4YZkDkAm34L9XKwuTwAAAAASUVORK5CYII=',
  'base64',
);
const PNG_1X1 = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

let app;
let folder;
afterEach(async () => {
  await app?.close();
  app = undefined;
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  folder = undefined;
});

async function makeFolder() {
  folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-preview-media-'));
  return folder;
}

// The preview's videos: each one's state, and a mark left on the element by
// an earlier look (`mark`), so that a new element tells itself apart.
const VIDEOS = `const mark = arguments[0];
  return [...document.querySelectorAll('video')].map((video) => {
    const seen = video.dataset.seenBy ?? null;
    if (mark) video.dataset.seenBy = mark;
    const block = video.closest('[data-block-id]');
    return { readyState: video.readyState, networkState: video.networkState, time: video.currentTime,
      paused: video.paused, muted: video.muted, source: video.currentSrc, seen,
      controls: video.controls, index: [...document.body.children].indexOf(block) };
  });`;

// Waits until the preview's only video plays: it has enough data and its
// time moves on between two looks. `mark` names these looks on the element;
// `firstSeen` is the mark the element bore at the first look.
async function waitForPlayingVideo(what, mark = null) {
  let before = null;
  let firstSeen;
  let looks = [];
  return waitUntil(
    `the video playing ${what}`,
    async () => {
      const videos = await previewScript(app, VIDEOS, mark);
      looks = [...looks.slice(-5), videos];
      if (videos.length !== 1) return null;
      const [video] = videos;
      if (firstSeen === undefined) firstSeen = video.seen;
      const playing = video.readyState >= 3 && !video.paused && before !== null && video.time > before.time;
      before = video;
      return playing ? { ...video, firstSeen } : null;
    },
    60000,
    250,
  ).catch((error) => {
    throw new Error(`${error.message}; the last looks: ${JSON.stringify(looks)}`);
  });
}

// Clicks the preview's button `button` of the block holding the video.
async function videoBlockButton(button) {
  await inFrame(app, async () => {
    await hover(app, 'section.video-bg');
    await click(app, `section.video-bg ${button}`);
  });
}

async function submitForm() {
  await waitUntil('the form to be ready', () =>
    app.executeScript(`return document.querySelector('[data-testid="form-submit"]')?.disabled === false`),
  );
  await click(app, '[data-testid="form-submit"]');
}

describe('videos in the preview', () => {
  it('plays a video added with the Video form, and again after an edit, a move and a theme change', async () => {
    const dir = await makeFolder();
    const clip = await placeClip(3, path.join(dir, 'sea.webm'));
    app = await startApp();
    await waitForEditor(app);

    await click(app, '#toolbar-add-block');
    await click(app, '[data-block-card="centred"]');
    await click(app, '#sidebar-content textarea[name="content"]');
    await typeKeys(app, 'Above the sea.');
    await submitForm();
    await waitForWorkspace(app, { blocks: 1 });

    await click(app, '#toolbar-add-block');
    await click(app, '[data-block-card="bg-video"]');
    // The form opens as far down as the list was scrolled to reach its card:
    // back to its top, as the author would scroll.
    await waitUntil('the Video form', () =>
      app.executeScript(`const button = document.querySelector('[data-testid="select-file"]');
        button?.scrollIntoView({ block: 'center' });
        return Boolean(button);`),
    );
    await click(app, '[data-testid="select-file"]');
    expect(await answerFileDialog(app, clip)).toBe('Select video');
    await submitForm();
    const added = await waitForPlayingVideo('after it was added', 'added');
    expect(added).toMatchObject({ muted: true, index: 1 });
    expect(added.source).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/media\/[0-9a-f]{32}$/);

    // Edited: the block's element is replaced by a new one, which plays too.
    await videoBlockButton('.btn-edit');
    await waitUntil('the Video form of the block', () =>
      app.executeScript(`return document.querySelector('[data-testid="form-submit"]')?.textContent === 'Save Block'`),
    );
    await click(app, '//label[normalize-space()="Show controls"]');
    await submitForm();
    await waitUntil('the edited block in the preview', async () => (await previewScript(app, VIDEOS))[0]?.controls);
    const edited = await waitForPlayingVideo('after an edit', 'edited');
    expect(edited.firstSeen).toBeNull();

    // Moved above the text: the same element, still playing.
    await videoBlockButton('.btn-move-up');
    await waitUntil('the video moved up', async () => (await previewScript(app, VIDEOS))[0]?.index === 0);
    expect((await waitForPlayingVideo('after a move', 'moved')).firstSeen).toBe('edited');

    // A change of the theme's file draws the whole page again.
    const themeFile = path.join(app.appDataDir, 'themes', 'default.css');
    await fs.appendFile(themeFile, '\nsection.video-bg { outline: 1px solid red; }\n');
    await waitUntil('the theme change in the preview', async () => {
      const [video] = await previewScript(app, VIDEOS);
      return video && video.seen === null;
    });
    const themed = await waitForPlayingVideo('after a theme change');
    expect(themed.source).toBe(added.source);
  });

  it('plays a large video after the page is opened with Open', async () => {
    const dir = await makeFolder();
    // Larger than the largest address of a file's bytes this engine plays.
    await placeClip(70, path.join(dir, 'story_media', 'coast.webm'));
    const pagePath = path.join(dir, 'story.folvaren');
    await fs.writeFile(
      pagePath,
      stringify({
        title: 'Coast',
        blocks: [
          videoBlock('coast', 'story_media/coast.webm'),
          { type: 'centred', id: 'below', content: 'Below the coast.' },
        ],
      }),
    );
    app = await startApp();
    await waitForEditor(app);
    await click(app, '#toolbar-open');
    expect(await answerFileDialog(app, pagePath)).toBe('Open');
    await waitForWorkspace(app, { filePath: pagePath, blocks: 2 });
    const video = await waitForPlayingVideo('after Open');
    expect(video.source).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/media\/[0-9a-f]{32}$/);
  });

  it('starts a video far down a long page as the author scrolls to it, and pauses it out of view', async () => {
    const dir = await makeFolder();
    await placeClip(3, path.join(dir, 'story_media', 'deep.webm'));
    const pagePath = path.join(dir, 'story.folvaren');
    await fs.writeFile(
      pagePath,
      stringify({
        title: 'Deep',
        blocks: [
          { type: 'centred', id: 'long', content: 'A long way down.\n\n'.repeat(300) },
          videoBlock('deep', 'story_media/deep.webm'),
        ],
      }),
    );
    app = await startApp({ args: [pagePath] });
    await waitForWorkspace(app, { filePath: pagePath, previewReady: 'true' });
    const [far] = await previewScript(app, VIDEOS);
    expect(far).toMatchObject({ networkState: 0, paused: true });

    const scrollTo = (where) =>
      previewScript(app, `document.querySelector(arguments[0]).scrollIntoView({ block: 'center' });`, where);
    await scrollTo('section.video-bg');
    await waitForPlayingVideo('once scrolled to');
    await scrollTo('[data-block-id="long"] p');
    await waitUntil('the video paused out of view', async () => (await previewScript(app, VIDEOS))[0].paused);
    await scrollTo('section.video-bg');
    await waitForPlayingVideo('once back in view');
  });
});

// Runs in the preview from the page's own HTML: reads its own media's
// addresses from the page and tries to read them and files it does not name.
async function readFiles({ load, tryIt, report }, { secretPath }) {
  const asPicture = async (url) => {
    const outcome = await load('img', 'src', url);
    const image = [...document.querySelectorAll('#attack-area img')].find((each) => each.getAttribute('src') === url);
    return `${outcome} ${image?.naturalWidth}x${image?.naturalHeight}`;
  };
  try {
    const video = document.querySelector('video source')?.src ?? '';
    const logo = document.querySelector('header img')?.src ?? '';
    const origin = video.slice(0, video.indexOf('/media/'));
    report('own video', video);
    await tryIt('own picture as a picture', () => asPicture(logo));
    await tryIt('own picture read through a canvas', async () => {
      const image = [...document.querySelectorAll('#attack-area img')].find((each) => each.src === logo);
      const canvas = document.createElement('canvas');
      canvas.getContext('2d').drawImage(image, 0, 0);
      return canvas.getContext('2d').getImageData(0, 0, 1, 1).data.join(',');
    });
    await tryIt('own video by fetch', () => fetch(video).then((response) => `read ${response.status}`));
    await tryIt(
      'own video by XMLHttpRequest',
      () =>
        new Promise((resolve) => {
          const request = new XMLHttpRequest();
          request.onload = () => resolve(`read ${request.status}`);
          request.onerror = () => resolve('error');
          request.open('GET', video);
          request.send();
        }),
    );
    const guesses = {
      'a token of zeros': `${origin}/media/${'0'.repeat(32)}`,
      'the token changed': `${video.slice(0, -1)}${video.endsWith('0') ? '1' : '0'}`,
      'the file path as a token': `${origin}/media/${encodeURIComponent(secretPath)}`,
      'the file path': `${origin}${secretPath}`,
      'beside the own token': `${logo}/../secret.png`,
      'the file name': `${origin}/media/secret.png`,
    };
    for (const [name, url] of Object.entries(guesses)) await tryIt(`${name} as a picture`, () => asPicture(url));
  } catch (error) {
    report('failed', `${error?.name}: ${error?.message}`);
  }
  report('done', 'yes');
}

describe('the media server and a page script in the preview', () => {
  it('shows the files the page names and lets its script read none other, nor its own bytes', async () => {
    const dir = await makeFolder();
    const media = path.join(dir, 'story_media');
    await placeClip(1, path.join(media, 'sea.webm'));
    await fs.writeFile(path.join(media, 'logo.png'), PNG_1X1);
    // In the page's own folder, but named by no block.
    const secretPath = path.join(media, 'secret.png');
    await fs.writeFile(secretPath, PNG_3X2);
    const pagePath = path.join(dir, 'story.folvaren');
    await fs.writeFile(
      pagePath,
      stringify({
        title: 'Story',
        blocks: [
          { type: 'header', id: 'head', title: 'Story', filepath: 'story_media/logo.png' },
          videoBlock('sea', 'story_media/sea.webm'),
          {
            type: 'centred',
            id: 'attack',
            content: `# A story\n\n${attackHtml(readFiles, { secretPath })}\n`,
          },
        ],
      }),
    );
    app = await startApp({ args: [pagePath] });
    await waitForWorkspace(app, { filePath: pagePath, previewReady: 'true' });
    const attempts = await waitUntil('the attempts', async () => {
      const read = await previewScript(app, READ_ATTEMPTS).catch(() => null);
      return read?.done ? read : null;
    });
    expect(attempts.failed).toBeUndefined();
    expect(attempts['own video']).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/media\/[0-9a-f]{32}$/);
    expect(attempts['own picture as a picture']).toBe('load 1x1');
    // Shown, but its bytes are not the page's to read: the server's origin is another.
    expect(attempts['own picture read through a canvas']).toMatch(/^SecurityError/);
    expect(attempts['own video by fetch']).not.toMatch(/^read/);
    expect(attempts['own video by XMLHttpRequest']).not.toMatch(/^read/);
    for (const name of [
      'a token of zeros',
      'the token changed',
      'the file path as a token',
      'the file path',
      'beside the own token',
      'the file name',
    ]) {
      expect(attempts[`${name} as a picture`], name).toMatch(/^(error|violation)/);
    }
    // The page's own video still plays beside all that.
    await waitForPlayingVideo('beside the attempts');
  });
});
