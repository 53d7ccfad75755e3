// Media of a page file that lead somewhere else, met through the real
// application: symbolic links in the page's media folder that point at a
// private file outside it (as an unpacked archive carries them), a link
// waiting where a save will copy a medium, a media folder that is itself a
// link, and a medium named with the shorter code of older saves.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterEach, describe, expect, it } from 'vitest';
import { parse, stringify } from 'yaml';

import { previewBlocks, waitForNotice, waitForWorkspace } from './editorSteps.js';
import { answerFileDialog } from './fileDialogs.js';
import { startApp } from './harness.js';
import { centreInFrame, click, clickAt, hoverAt, previewScript } from './pointer.js';
import { waitUntil } from './waiting.js';
import { hashForMediaName } from '../../web/src/shared/messages.js';

// A 1 x 1 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);
const PRIVATE = '-----BEGIN PRIVATE KEY-----\nfolvaren-test-secret-7f3a9c\n-----END PRIVATE KEY-----\n';

const HEADER_ID = '0b6f3c1e-1d2a-4c3b-8e4f-5a6b7c8d9e01';
const SIDE_ID = '5e1a2b3c-4d5e-4f60-8a7b-9c0d1e2f3a45';
const FIRST_ID = '2d8b5e30-3f4c-4e5d-a061-7c8d9e0f1a23';
const SECOND_ID = '7a9c1d2e-3f40-4b5c-9d6e-7f8091a2b3c4';

let app;
let folder;
afterEach(async () => {
  await app?.close();
  app = undefined;
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  folder = undefined;
});

// A page folder as an archive unpacks it: `pages/story.folvaren` and its
// media folder, beside a "private" folder of the user's that holds a key.
async function makePageFolder(prefix) {
  folder = await fs.mkdtemp(path.join(os.tmpdir(), prefix));
  const privateFile = path.join(folder, 'private', 'id_rsa');
  await fs.mkdir(path.dirname(privateFile));
  await fs.writeFile(privateFile, PRIVATE);
  const pages = path.join(folder, 'pages');
  const media = path.join(pages, 'story_media');
  await fs.mkdir(media, { recursive: true });
  return { privateFile, pages, media, pagePath: path.join(pages, 'story.folvaren') };
}

const centred = (id, content) => ({ type: 'centred', id, content });

// Every regular file below `root` (links not followed), with its bytes.
async function filesBelow(root) {
  const found = [];
  for (const entry of await fs.readdir(root, { withFileTypes: true, recursive: true })) {
    const file = path.join(entry.parentPath, entry.name);
    if (entry.isFile()) found.push({ file, bytes: await fs.readFile(file) });
  }
  return found;
}

// Moves the block `id` one down with the preview's own button, clicked at
// its centre: a change to save.
async function moveDown(id) {
  const block = `[data-block-id="${id}"]`;
  await hoverAt(app, await waitUntil('the block', () => centreInFrame(app, 'iframe#preview', block)));
  const button = await waitUntil('its Move Down button', async () => {
    const centre = await centreInFrame(app, 'iframe#preview', `${block} .btn-move-down`);
    return centre?.onTop ? centre : null;
  });
  await clickAt(app, button);
  await waitForWorkspace(app, { unsaved: 'true' });
}

// Writes a three-block page whose header shows the picture `filepath`,
// opens it from the command line and moves a block: a change to save.
async function openChangedHarbour(pagePath, filepath) {
  await fs.writeFile(
    pagePath,
    stringify({
      title: 'Harbour',
      blocks: [
        { type: 'header', id: HEADER_ID, title: 'Harbour', filepath },
        centred(FIRST_ID, 'Ropes.'),
        centred(SECOND_ID, 'Nets.'),
      ],
    }),
  );
  app = await startApp({ args: [pagePath] });
  await waitForWorkspace(app, { filePath: pagePath, previewReady: 'true' });
  await waitUntil('the page in the preview', async () => (await previewBlocks(app)).length === 3);
  await moveDown(FIRST_ID);
}

// Clicks Save and waits until the page counts as saved (its file written and
// its media copied) and `notice` has been shown.
async function save(notice) {
  await click(app, '#toolbar-save button[aria-label="Save"]');
  await waitForWorkspace(app, { unsaved: 'false' });
  await waitForNotice(app, notice);
}

describe('a page file whose media are symbolic links out of its folder', () => {
  it('shows none of the private bytes, tells the author, and saves and publishes without copying or dropping them', async () => {
    const { privateFile, pages, media, pagePath } = await makePageFolder('folvaren-linked-media-');
    // A link to the private file, and a linked folder on the way to it.
    await fs.symlink('../../private/id_rsa', path.join(media, 'logo.png'));
    await fs.symlink('../../private', path.join(media, 'album'));
    // A medium that is really in the folder, to show that media still load.
    await fs.writeFile(path.join(media, 'own_12345678.png'), PNG);
    const stored = {
      title: 'Linked',
      blocks: [
        { type: 'header', id: HEADER_ID, title: 'Linked', filepath: 'story_media/logo.png' },
        {
          type: 'sidetext',
          id: SIDE_ID,
          narrative: { content: 'Beside the album.' },
          feature: { type: 'image', content: '', sticky: true, filepath: 'story_media/album/id_rsa' },
        },
        { type: 'bg-image', id: FIRST_ID, filepath: 'story_media/own_12345678.png', height: 200 },
        centred(SECOND_ID, 'Below the picture.'),
      ],
    };
    await fs.writeFile(pagePath, stringify(stored));
    const secret = [PRIVATE, Buffer.from(PRIVATE).toString('base64').slice(0, 24), 'folvaren-test-secret'];

    app = await startApp({ args: [pagePath] });
    await waitForWorkspace(app, { filePath: pagePath, previewReady: 'true' });
    await waitUntil('the page in the preview', async () => (await previewBlocks(app)).length === 4);

    // The preview holds the folder's own medium, and for the links only the placeholder.
    const preview = await waitUntil('the preview with its media', () =>
      previewScript(
        app,
        `const html = document.documentElement.outerHTML;
         if (html.includes('{SRC}')) return null;
         return { html, images: [...document.images].map((image) => image.src) };`,
      ),
    );
    // The folder's own medium by its address, which serves that file.
    const addresses = preview.html.match(/http:\/\/127\.0\.0\.1:\d+\/media\/[0-9a-f]{32}/g);
    expect(new Set(addresses).size).toBe(1);
    expect(Buffer.from(await (await fetch(addresses[0])).arrayBuffer())).toEqual(PNG);
    expect(preview.images).toHaveLength(2);
    for (const image of preview.images) expect(image).toMatch(/^data:image\/svg\+xml;base64,/);
    const editor =
      (await app.executeScript('return document.documentElement.outerHTML')) +
      JSON.stringify(await app.invoke('shell.session.read'));
    for (const text of secret) {
      expect(preview.html).not.toContain(text);
      expect(editor).not.toContain(text);
    }
    // The author is told which media were not loaded and what becomes of them.
    await waitForNotice(
      app,
      "Media outside the page's folder (or missing) were not loaded: story_media/logo.png, story_media/album/id_rsa. " +
        'Their paths are kept when the page is saved, but they are not copied or published; choose them again to use them.',
    );

    await moveDown(FIRST_ID);
    await save('Saved page: story.folvaren');
    const saved = parse(await fs.readFile(pagePath, 'utf8'));
    expect(saved.blocks.map((block) => block.filepath ?? block.feature?.filepath)).toEqual([
      'story_media/logo.png',
      'story_media/album/id_rsa',
      undefined,
      'story_media/own_12345678.png',
    ]);
    expect(await fs.readlink(path.join(media, 'logo.png'))).toBe('../../private/id_rsa');
    expect(await fs.readlink(path.join(media, 'album'))).toBe('../../private');

    // Publish, to a file chosen in the dialog.
    const site = path.join(folder, 'site');
    await fs.mkdir(site);
    await click(app, '#toolbar-publish button[aria-label="Publish"]');
    expect(await answerFileDialog(app, path.join(site, 'story.html'))).toBe('Publish page');
    await waitForNotice(app, /^Published page \(some media files missing\)Open$/);
    const html = await fs.readFile(path.join(site, 'story.html'), 'utf8');
    expect(html).toContain('Below the picture.');
    expect(html).not.toContain('id_rsa');
    expect(html).not.toContain('logo.png');

    // No copy of the private file anywhere, and the page keeps its paths.
    const copies = (await filesBelow(folder)).filter(
      ({ file, bytes }) => file !== privateFile && secret.some((text) => bytes.includes(text)),
    );
    expect(copies).toEqual([]);
    expect((await filesBelow(path.join(site, 'story_media'))).map(({ bytes }) => bytes)).toEqual([PNG]);
    expect(parse(await fs.readFile(pagePath, 'utf8'))).toEqual(saved);
    expect(await fs.readFile(privateFile, 'utf8')).toBe(PRIVATE);
    expect((await fs.readdir(pages)).sort()).toEqual(['story.folvaren', 'story_media']);
  });

  it('replaces a link waiting where a save copies a medium, leaving the file it named alone', async () => {
    const { privateFile, pages, media, pagePath } = await makePageFolder('folvaren-link-destination-');
    // The page names a picture in its folder; the archive put a link where
    // a save will copy that picture, to a file of the user's.
    await fs.mkdir(path.join(pages, 'pics'));
    // The path the editor works with, its ".." step as the page file has it.
    const source = `${media}/../pics/harbour.png`;
    await fs.writeFile(source, PNG);
    const destination = path.join(media, `harbour_${hashForMediaName(source)}.png`);
    await fs.symlink(privateFile, destination);
    // The picture is newer than the file the link names, so it is due for a copy.
    await fs.utimes(privateFile, new Date(2020, 0, 1), new Date(2020, 0, 1));
    await openChangedHarbour(pagePath, 'story_media/../pics/harbour.png');
    await save('Saved page: story.folvaren');

    expect(await fs.readFile(privateFile, 'utf8')).toBe(PRIVATE);
    expect((await fs.lstat(destination)).isFile()).toBe(true);
    expect(await fs.readFile(destination)).toEqual(PNG);
    expect(parse(await fs.readFile(pagePath, 'utf8')).blocks[0].filepath).toBe(
      `story_media/${path.basename(destination)}`,
    );
  });
});

describe('a page folder whose media folder is a link to another folder', () => {
  it('saves and publishes beside it without copying a medium through the link', async () => {
    const { privateFile, pages, media, pagePath } = await makePageFolder('folvaren-linked-media-folder-');
    // The archive's media folder is a link to a folder of the user's.
    await fs.rm(media, { recursive: true });
    const elsewhere = path.dirname(privateFile);
    await fs.symlink('../private', media);
    await fs.mkdir(path.join(pages, 'pics'));
    const picture = path.join(pages, 'pics', 'harbour.png');
    await fs.writeFile(picture, PNG);
    await openChangedHarbour(pagePath, picture);
    await save(
      "Saved page with issues: story.folvaren (the media folder leads outside the page's folder: media not copied, their own paths kept)",
    );
    expect(parse(await fs.readFile(pagePath, 'utf8')).blocks[0].filepath).toBe(picture);

    // Published beside the page, its media folder is the same link.
    await click(app, '#toolbar-publish button[aria-label="Publish"]');
    expect(await answerFileDialog(app, path.join(pages, 'story.html'))).toBe('Publish page');
    await waitForNotice(app, /^Published page \(some media files missing\)Open$/);
    expect(await fs.readFile(path.join(pages, 'story.html'), 'utf8')).toContain('Ropes.');

    expect(await fs.readdir(elsewhere)).toEqual(['id_rsa']);
    expect(await fs.readFile(privateFile, 'utf8')).toBe(PRIVATE);
  });
});

describe('media named with the shorter codes of older saves', () => {
  it('saves a page twice without copying its medium again', async () => {
    const { media, pagePath } = await makePageFolder('folvaren-short-code-');
    // The code an older save gave a picture whose path hashes to 4029329.
    const name = 'photo-1080_4029329.png';
    await fs.writeFile(path.join(media, name), PNG);
    await fs.writeFile(
      pagePath,
      stringify({
        title: 'Photos',
        blocks: [
          { type: 'header', id: HEADER_ID, title: 'Photos', filepath: `story_media/${name}` },
          centred(FIRST_ID, 'First.'),
          centred(SECOND_ID, 'Second.'),
        ],
      }),
    );

    app = await startApp({ args: [pagePath] });
    await waitForWorkspace(app, { filePath: pagePath, previewReady: 'true' });
    await waitUntil('the picture in the preview', () =>
      previewScript(
        app,
        `const image = document.querySelector('header img'); return image?.complete && image.naturalWidth === 1`,
      ),
    );
    // The first centred block goes below the second, then the second below it.
    for (const [round, id] of [
      [1, FIRST_ID],
      [2, SECOND_ID],
    ]) {
      await moveDown(id);
      await save('Saved page: story.folvaren');
      expect(await fs.readdir(media), `after save ${round}`).toEqual([name]);
      expect(parse(await fs.readFile(pagePath, 'utf8')).blocks[0].filepath).toBe(`story_media/${name}`);
    }
  });
});
