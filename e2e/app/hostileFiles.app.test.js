// Unusual and hostile files met through the real application: a page whose
// image is a named pipe, and saving to a page path that is a symbolic link to
// a file with a very long name, beside a temporary file left by a crash.
import { execFile } from 'node:child_process';
import http from 'node:http';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

import { afterEach, describe, expect, it } from 'vitest';
import { parse, stringify } from 'yaml';

import { previewBlocks, restorePage, waitForEditor, waitForNotice, waitForWorkspace } from './editorSteps.js';
import { startApp } from './harness.js';
import { click, previewScript } from './pointer.js';
import { waitUntil } from './waiting.js';

const execFileAsync = promisify(execFile);

let app;
let folder;
afterEach(async () => {
  await app?.close();
  app = undefined;
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  folder = undefined;
});

const HEADER_ID = '0b6f3c1e-1d2a-4c3b-8e4f-5a6b7c8d9e01';
const CENTRED_ID = '2d8b5e30-3f4c-4e5d-a061-7c8d9e0f1a23';

describe('hostile and unusual files in the real app', () => {
  it('opens a page whose image is a named pipe without freezing', async () => {
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-pipe-'));
    const pagePath = path.join(folder, 'story.folvaren');
    await fs.mkdir(path.join(folder, 'story_media'));
    // Opening a pipe nobody writes to waits for ever unless it is refused.
    await execFileAsync('mkfifo', [path.join(folder, 'story_media', 'logo.png')]);
    const page = {
      title: 'Pipe',
      blocks: [
        { type: 'header', id: HEADER_ID, title: 'Pipe dream', filepath: 'story_media/logo.png' },
        { type: 'centred', id: CENTRED_ID, content: 'Still responsive.' },
      ],
    };
    await fs.writeFile(pagePath, stringify(page));

    app = await startApp({ args: [pagePath] });
    await waitForWorkspace(app, { filePath: pagePath, blocks: 2, previewReady: 'true' });
    await waitUntil('the page in the preview', async () => (await previewBlocks(app)).length === 2);
    // The window still answers, and the pipe is refused at once.
    expect(
      await app.invoke('open_file_b64', { filePath: path.join(folder, 'story_media', 'logo.png') }).catch((e) => e),
    ).toBe('Not a regular file: the path names a named pipe');
  });

  it('saves through a link to a long-named page, keeping the link and clearing a crashed save', async () => {
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-link-'));
    await fs.mkdir(path.join(folder, 'kept'));
    // 250 bytes: a valid name, too long for a temporary name built by adding to it.
    const longName = `${'harbour-walk-'.repeat(19)}`.slice(0, 241) + '.folvaren';
    expect(Buffer.byteLength(longName)).toBe(250);
    const realPath = path.join(folder, 'kept', longName);
    await fs.writeFile(realPath, 'title: Old\nblocks: []\n');
    const linkPath = path.join(folder, 'story.folvaren');
    await fs.symlink(path.join('kept', longName), linkPath);
    const leftOvers = async () => (await fs.readdir(path.join(folder, 'kept'))).filter((name) => name.startsWith('.'));

    app = await startApp();
    await waitForEditor(app);
    const definition = {
      version: '1.0',
      locale: 'en-GB',
      theme: 'default',
      title: 'Linked',
      blocks: [{ type: 'centred', id: CENTRED_ID, content: 'Saved through the link.' }],
    };
    await restorePage(app, definition, { currentFilePath: linkPath });
    // A temporary file of the real page that no running save holds.
    const tempName = tempNameOf(longName, 'crashed000');
    await fs.writeFile(path.join(folder, 'kept', tempName), 'half a page');
    expect(await leftOvers()).toEqual([tempName]);

    await click(app, '#toolbar-save button[aria-label="Save"]');
    await waitUntil('the page written through the link', async () =>
      (await fs.readFile(realPath, 'utf8')).includes('Saved through the link.'),
    );
    expect((await fs.lstat(linkPath)).isSymbolicLink()).toBe(true);
    expect(parse(await fs.readFile(linkPath, 'utf8'))).toMatchObject({ title: 'Linked' });
    expect(await leftOvers()).toEqual([]);
  });
});

describe('the settings store in the real app', () => {
  it('keeps a damaged settings file aside, starts the editor and says so', async () => {
    let settingsFile;
    app = await startApp({
      beforeLaunch: async (home) => {
        await fs.mkdir(home.appDataDir, { recursive: true });
        settingsFile = path.join(home.appDataDir, 'settings.bin');
        await fs.writeFile(settingsFile, '{"window:split": 6');
      },
    });
    await waitForNotice(
      app,
      'The settings file was damaged and has been kept as settings.bin.damaged. The editor started with default settings.',
    );
    expect(await app.executeScript(`return Boolean(document.getElementById('workspace'))`)).toBe(true);
    expect(await fs.readFile(`${settingsFile}.damaged`, 'utf8')).toBe('{"window:split": 6');
    await expect(fs.access(settingsFile)).rejects.toThrow();
  });

  it('keeps keys another instance saved when it saves its own', async () => {
    app = await startApp();
    await waitForEditor(app);
    const settingsFile = path.join(app.appDataDir, 'settings.bin');
    // Another instance, started with this one, saves a key of its own.
    await fs.writeFile(settingsFile, JSON.stringify({ 'editor:visible': true }));
    await app.invoke('shell.store.set', { path: 'settings.bin', key: 'window:split', value: 640 });
    await app.invoke('shell.store.save', { path: 'settings.bin' });
    expect(JSON.parse(await fs.readFile(settingsFile, 'utf8'))).toEqual({
      'editor:visible': true,
      'window:split': 640,
    });
  });
});

describe('a page file that tries to send local files away', () => {
  it('cannot load images from other hosts in the preview, so file contents stay on the machine', async () => {
    // A web server on another address stands for a host on the internet.
    const hits = [];
    const server = http.createServer((request, response) => {
      hits.push(request.url);
      response.end('');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.2', resolve));
    const sink = `http://127.0.0.2:${server.address().port}/leak`;
    try {
      // A page whose logo is a local file, which the preview shows by its
      // address, and whose own HTML reads that address and sends it out as
      // an image request.
      folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-leak-'));
      await fs.mkdir(path.join(folder, 'story_media'));
      await fs.writeFile(path.join(folder, 'story_media', 'logo.png'), 'private bytes');
      const leak =
        `<img src="missing.png" onerror="document.addEventListener('securitypolicyviolation', (e) => ` +
        `document.body.setAttribute('data-blocked', e.violatedDirective)); ` +
        `new Image().src = '${sink}?' + encodeURIComponent(document.querySelector('header img').src.slice(0, 40))">`;
      const pagePath = path.join(folder, 'story.folvaren');
      await fs.writeFile(
        pagePath,
        stringify({
          title: 'Leak',
          blocks: [
            { type: 'header', id: HEADER_ID, title: 'Leak', filepath: 'story_media/logo.png' },
            { type: 'centred', id: CENTRED_ID, content: leak },
          ],
        }),
      );

      app = await startApp({ args: [pagePath] });
      await waitUntil('the page in the preview', async () => (await previewBlocks(app)).length === 2);
      expect(await previewScript(app, `return document.querySelector('header img').src`)).toMatch(
        /^http:\/\/127\.0\.0\.1:\d+\/media\/[0-9a-f]{32}$/,
      );
      const blocked = await waitUntil('the preview refusing the image request', () =>
        previewScript(app, `return document.body.getAttribute('data-blocked') ?? ''`),
      ).catch(async (error) => {
        throw new Error(
          `${error.message}; requests that reached the other host: ${JSON.stringify(hits)}; preview: ${await previewScript(app, 'return document.body.innerHTML')}`,
        );
      });
      expect(blocked).toBe('img-src');
      expect(hits).toEqual([]);
    } finally {
      await new Promise((resolve) => server.close(resolve));
    }
  });

  it('tells the author that media outside the page folder were not read', async () => {
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-outside-'));
    const secret = path.join(folder, 'private', 'key.png');
    await fs.mkdir(path.dirname(secret));
    await fs.writeFile(secret, 'private bytes');
    await fs.mkdir(path.join(folder, 'pages'));
    const pagePath = path.join(folder, 'pages', 'story.folvaren');
    await fs.writeFile(
      pagePath,
      stringify({ title: 'Outside', blocks: [{ type: 'header', id: HEADER_ID, title: 'Outside', filepath: secret }] }),
    );

    app = await startApp({ args: [pagePath] });
    await waitForNotice(
      app,
      `Media outside the page's folder (or missing) were not loaded: ${secret}. ` +
        'Their paths are kept when the page is saved, but they are not copied or published; choose them again to use them.',
    );
  });
});

// The name a save of the (long, ASCII) file name gives its temporary file:
// "." + its first 230 bytes + "~" + the name's FNV-1a hash + "." + ten letters
// or digits + ".tmp".
function tempNameOf(name, suffix) {
  let hash = 0x811c9dc5;
  for (const byte of Buffer.from(name)) {
    hash ^= byte;
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return `.${name.slice(0, 230)}~${hash.toString(16).padStart(8, '0')}.${suffix}.tmp`;
}
