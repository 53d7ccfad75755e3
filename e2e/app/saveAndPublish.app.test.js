// Saving, publishing and the links after publishing, in the real window:
// typed names without an extension, one publish at a time, the link opener
// with the desktop's default programs and file manager (stand-ins recording
// what they were asked), and the map-server and spacer fields.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterEach, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';
import { waitUntil } from './waiting.js';
import { answerFileDialog, waitForDialog } from './fileDialogs.js';
import { centreOf, click, hoverAt, typeKeys } from './pointer.js';
import { startSessionBus } from './desktopBus.js';
import {
  recordNotices,
  restorePage,
  sessionCopyState,
  waitForEditor,
  waitForNotice,
  waitForWorkspace,
} from './editorSteps.js';

const QUAY = {
  version: '1.0',
  locale: 'en-GB',
  theme: 'default',
  title: 'Quay',
  blocks: [{ type: 'centred', id: '2d8b5e30-3f4c-4e5d-a061-7c8d9e0f1a23', content: 'Ropes and nets.' }],
};

let app;
let folder;
let bus;
afterEach(async () => {
  await app?.close();
  app = undefined;
  await bus?.stop();
  bus = undefined;
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  folder = undefined;
});

const exists = (file) =>
  fs.stat(file).then(
    () => true,
    () => false,
  );

// A folder outside the app's home folder, for the files a test writes.
async function makeFolder() {
  folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-publish-'));
  return folder;
}

// A default program for web pages and folders that records what it opened.
async function installRecordingProgram(home, record) {
  const script = path.join(home.root, 'record-open.sh');
  await fs.writeFile(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${record}'\n`);
  await fs.chmod(script, 0o755);
  const applications = path.join(home.env.XDG_DATA_HOME, 'applications');
  await fs.mkdir(applications, { recursive: true });
  await fs.writeFile(
    path.join(applications, 'record-open.desktop'),
    `[Desktop Entry]\nType=Application\nName=Record\nExec=${script} %u\nMimeType=text/html;inode/directory;\n`,
  );
  await fs.writeFile(
    path.join(home.env.XDG_CONFIG_HOME, 'mimeapps.list'),
    '[Default Applications]\ntext/html=record-open.desktop\ninode/directory=record-open.desktop\n',
  );
}

const recorded = (file) =>
  fs.readFile(file, 'utf8').then(
    (text) => text.trim().split('\n').filter(Boolean),
    () => [],
  );

describe('names typed without an extension', () => {
  it('Save As writes story.folvaren, Publish As site.html, and Publish shows it is busy while it runs', async () => {
    const dir = await makeFolder();
    app = await startApp();
    await waitForEditor(app);
    await restorePage(app, QUAY);
    await recordNotices(app);

    await click(app, '#toolbar-save [aria-label="select option"]');
    await click(app, '#split-button-menu [data-option="saveAs"]');
    expect(await answerFileDialog(app, path.join(dir, 'story'))).toBe('Save');
    await waitForNotice(app, /^Saved page: story\.folvaren$/);
    expect(await exists(path.join(dir, 'story.folvaren'))).toBe(true);
    expect(await exists(path.join(dir, 'story'))).toBe(false);
    await waitForWorkspace(app, { filePath: path.join(dir, 'story.folvaren'), unsaved: 'false' });

    await click(app, '#toolbar-publish [aria-label="select option"]');
    await click(app, '#split-button-menu [data-option="publishAs"]');
    await waitForDialog(app);
    // The publish runs from the dialog on: no second one can start.
    expect(
      await app.executeScript(`const main = document.querySelector('#toolbar-publish [data-option="publish"]');
      return { busy: main.getAttribute('aria-busy'), disabled: main.disabled,
        menu: document.querySelectorAll('#toolbar-publish [aria-label="select option"]')[0].disabled };`),
    ).toEqual({ busy: 'true', disabled: true, menu: true });
    expect(await answerFileDialog(app, path.join(dir, 'site'))).toBe('Publish page');
    await waitForNotice(app, /^Published pageOpen$/);
    expect(await fs.readFile(path.join(dir, 'site.html'), 'utf8')).toContain('Ropes and nets.');
    expect(await exists(path.join(dir, 'site'))).toBe(false);
    await waitUntil('Publish to be free again', () =>
      app.executeScript(
        `return document.querySelector('#toolbar-publish [data-option="publish"]').getAttribute('aria-busy') === null`,
      ),
    );
  });
});

describe('the Open link after publishing', () => {
  // Publishes the restored page to `publishPath` and clicks the notice's link.
  async function publishAndOpen(publishPath, { env = {}, beforeOpen } = {}) {
    const record = path.join(folder, 'opened.txt');
    app = await startApp({ env, beforeLaunch: (home) => installRecordingProgram(home, record) });
    await waitForEditor(app);
    await restorePage(app, QUAY, { publishPath });
    await recordNotices(app);
    await click(app, '#toolbar-publish [data-option="publish"]');
    // The notice hides after its time unless the pointer rests on it, as it
    // does for a person on the way to its link: the pointer waits where the
    // notice comes up, so that a slow machine does not lose it meanwhile.
    const bottomCentre = await app.executeScript('return { x: innerWidth / 2, y: innerHeight - 48 }');
    await hoverAt(app, bottomCentre);
    await waitForNotice(app, /^Published pageOpen$/);
    const notice = await waitUntil('the notice slid into view', () =>
      app.executeScript(`const box = document.querySelector('[data-testid="notice"]')?.getBoundingClientRect();
        return box && box.top >= 0 && box.bottom <= innerHeight ? { x: box.left + box.width / 2, y: box.top + box.height / 2 } : null;`),
    );
    await hoverAt(app, notice);
    await beforeOpen?.();
    await click(app, '[data-testid="notice"] a');
    return record;
  }

  it('opens a page published outside the home folder in its default program', async () => {
    const dir = await makeFolder();
    const page = path.join(dir, 'site', 'story.html');
    await fs.mkdir(path.dirname(page));
    const record = await publishAndOpen(page);
    expect(await waitUntil('the default program', async () => (await recorded(record))[0])).toBe(page);
  });

  it('shows any other file selected in the file manager', async () => {
    const dir = await makeFolder();
    const page = path.join(dir, 'story.htm');
    const shown = path.join(dir, 'shown.txt');
    bus = await startSessionBus({ fileManager: shown });
    const record = await publishAndOpen(page, { env: { DBUS_SESSION_BUS_ADDRESS: bus.address } });
    expect(await waitUntil('the file manager', async () => (await recorded(shown))[0])).toBe(
      `ShowItems file://${page}`,
    );
    expect(await recorded(record)).toEqual([]);
  });

  it('opens the folder where no file manager offers to select the file', async () => {
    const dir = await makeFolder();
    bus = await startSessionBus();
    const record = await publishAndOpen(path.join(dir, 'story.htm'), {
      env: { DBUS_SESSION_BUS_ADDRESS: bus.address },
    });
    expect(await waitUntil('the folder opened', async () => (await recorded(record))[0])).toBe(dir);
  });

  it('tells the user when the page cannot be opened', async () => {
    const dir = await makeFolder();
    const page = path.join(dir, 'story.html');
    await publishAndOpen(page, { beforeOpen: () => fs.rm(page) });
    await waitForNotice(app, new RegExp(`^Failed to open ${page} \\(the file does not exist: ${page}\\)$`));
  });
});

describe('fields that take what the page can use', () => {
  it('a map-server address must be an http(s) address; the allowed hosts are stored in lower case', async () => {
    app = await startApp();
    await waitForEditor(app);
    await click(app, '#toolbar-settings');
    await click(app, '[data-testid="settings-add-server"]');
    const typeInto = async (selector, text) => {
      await click(app, selector);
      await typeKeys(app, text, { replace: true });
    };
    await typeInto('input[name="name"]', 'Harbour maps');
    await typeInto('input[name="url"]', 'not a url at all');
    const dialog = () =>
      app.executeScript(`return {
      text: document.body.textContent,
      saveDisabled: document.querySelector('[data-testid="server-save"]')?.disabled }`);
    await waitUntil('the address message', async () =>
      (await dialog()).text.includes('Enter a web address starting with http:// or https:// and a host name'),
    );
    expect((await dialog()).saveDisabled).toBe(true);

    await typeInto('input[name="url"]', 'HTTP://MapSrv.Example.org:8080/maps');
    await waitUntil('Save to be enabled', async () => (await dialog()).saveDisabled === false);
    await click(app, '[data-testid="server-save"]');
    const hostsFile = path.join(app.appDataDir, 'hosts.json');
    const stored = await waitUntil('the allowed hosts', () =>
      fs.readFile(hostsFile, 'utf8').then(
        (text) => (text.includes('mapsrv') ? JSON.parse(text) : null),
        () => null,
      ),
    );
    expect(stored).toEqual({ hostnames: ['mapsrv.example.org'], addresses: ['mapsrv.example.org:8080'] });
  });

  it('a typed spacer height is stored as a number within 8..480', async () => {
    app = await startApp();
    await waitForEditor(app);
    await click(app, '#toolbar-add-block');
    await click(app, '[data-block-card="spacer"]');
    await waitUntil('the height box', () => centreOf(app, '[data-testid="spacer-height"]'));
    await click(app, '[data-testid="spacer-height"]');
    await typeKeys(app, '1000', { replace: true });
    await click(app, '[data-testid="form-submit"]');
    await waitForWorkspace(app, { blocks: 1 });
    const height = await waitUntil(
      'the stored spacer',
      async () => (await sessionCopyState(app))?.definition?.blocks?.[0]?.height ?? null,
    );
    expect(height).toBe(480);
  });
});
