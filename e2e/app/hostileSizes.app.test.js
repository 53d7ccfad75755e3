// Files of hostile sizes met through the real application, opened with the
// toolbar's Open and from the command line: a page file far larger than any
// story, a page whose one large text is aliased in a hundred blocks, a page
// of a hundred thousand blocks, and a header image that is a sparse file of
// 2 GB. Each ends in a notice that names the file and the limit it passed,
// the editor answers clicks meanwhile, and a refused page leaves the page
// that was open as it was.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterEach, describe, expect, it } from 'vitest';
import { stringify } from 'yaml';

import appConfig from '../../config/app-config.json' with { type: 'json' };
import { previewBlocks, recordNotices, waitForNotice, waitForWorkspace, workspaceState } from './editorSteps.js';
import { answerFileDialog } from './fileDialogs.js';
import { startApp } from './harness.js';
import { writeAliasFanoutPage, writeHugePage, writeManyBlocksPage, writeSparseMediaPage } from './hostileSizeFiles.js';
import { click, previewScript } from './pointer.js';
import { waitUntil } from './waiting.js';

const { limits } = appConfig;
const MB = 1024 * 1024;
const pageMegabytes = limits.pageFileBytes / MB;

let app;
let folder;
afterEach(async () => {
  await app?.close();
  app = undefined;
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  folder = undefined;
});

// A two-block page, opened from the command line: the page that is open
// when the hostile file comes.
async function openHarbour() {
  const pagePath = path.join(folder, 'harbour.folvaren');
  await fs.writeFile(
    pagePath,
    stringify({
      title: 'Harbour',
      blocks: [
        { type: 'centred', id: 'ropes', content: 'Ropes.' },
        { type: 'centred', id: 'nets', content: 'Nets.' },
      ],
    }),
  );
  app = await startApp({ args: [pagePath] });
  await waitForWorkspace(app, { filePath: pagePath, blocks: 2, unsaved: 'false', previewReady: 'true' });
  await waitUntil('the page in the preview', async () => (await previewBlocks(app)).length === 2);
  return pagePath;
}

// Opens `file` with the toolbar's Open and its dialog.
async function openWithDialog(file) {
  await recordNotices(app);
  await click(app, '#toolbar-open');
  expect(await answerFileDialog(app, file)).toBe('Open');
}

// A click on the toolbar's Page Options opens its dialog, which shows the
// title of the page the editor holds; Close closes it again.
async function pageOptionsShow(title) {
  await click(app, 'button[aria-label="Page Options"]');
  const shown = await waitUntil('the Page Options dialog', () =>
    app.executeScript(`return document.querySelector('[data-testid="page-title"]')?.value ?? null`),
  );
  expect(shown).toBe(title);
  await click(app, '//*[@role="dialog"]//button[normalize-space()="Close"]');
  await waitUntil('the dialog closed', () =>
    app.executeScript(`return !document.querySelector('[data-testid="page-title"]')`),
  );
}

const REFUSED_PAGES = [
  [
    'a page file of 200 MB',
    (dir) => writeHugePage(dir, 200, { sparse: true }),
    `Failed to open file: huge.folvaren is too large to open (200 MB; a page file may have at most ${pageMegabytes} MB).`,
  ],
  [
    'a 5 MB text anchored once and aliased in 99 blocks',
    (dir) => writeAliasFanoutPage(dir, 5, 99),
    'Failed to open file: aliases.folvaren repeats parts of its text (YAML aliases) until the page would pass ' +
      `the ${pageMegabytes} MB a page may hold.`,
  ],
  [
    'a page of 100,000 blocks',
    (dir) => writeManyBlocksPage(dir, 100000),
    `Failed to open file: many.folvaren has 100000 blocks; a page may have at most ${limits.pageBlocks}.`,
  ],
];

describe('a page file too large to open', () => {
  it.each(REFUSED_PAGES)(
    '%s, chosen with Open, is refused and the open page stays as it was',
    async (_name, write, notice) => {
      folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-hostile-size-'));
      const harbour = await openHarbour();
      const hostile = await write(folder);
      await openWithDialog(hostile);
      // The editor answers while the file is judged and read.
      await pageOptionsShow('Harbour');
      await waitForNotice(app, notice);
      expect(await workspaceState(app)).toMatchObject({
        title: 'Harbour',
        filePath: harbour,
        blocks: 2,
        unsaved: 'false',
      });
      expect(await previewBlocks(app)).toEqual(['Ropes.', 'Nets.']);
      await pageOptionsShow('Harbour');
    },
  );

  it.each(REFUSED_PAGES)(
    '%s, named on the command line, is refused and the editor starts on a blank page',
    async (_name, write, notice) => {
      folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-hostile-size-'));
      const hostile = await write(folder);
      app = await startApp({ args: [hostile] });
      await waitForNotice(app, notice);
      await waitForWorkspace(app, { title: 'New Page', filePath: '', blocks: 0, previewReady: 'true' });
      await pageOptionsShow('New Page');
    },
  );
});

describe('a medium too large to show', () => {
  const notice =
    'Media too large to show are shown as the placeholder: header.png (2048 MB, above the ' +
    `${limits.mediaFileBytes / MB} MB a medium may have). They stay in the page and are saved and published as they are.`;

  // The header's picture in the preview, once the page's media are in.
  const headerImage = () =>
    waitUntil('the header picture in the preview', () =>
      previewScript(
        app,
        `const image = document.querySelector('header img');
         return image && !image.getAttribute('src').includes('{SRC}') ? image.src : null;`,
      ),
    );

  it.each([['chosen with Open'], ['named on the command line']])(
    'a sparse file of 2 GB as the header image, %s, shows as the placeholder and is named in a notice',
    async (how) => {
      folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-hostile-medium-'));
      const { pagePath } = await writeSparseMediaPage(folder, 2048);
      if (how === 'chosen with Open') {
        await openHarbour();
        await openWithDialog(pagePath);
      } else {
        app = await startApp({ args: [pagePath] });
      }
      await waitForNotice(app, notice);
      await waitForWorkspace(app, { title: 'Sparse', filePath: pagePath, blocks: 2, previewReady: 'true' });
      expect(await headerImage()).toMatch(/^data:image\/svg\+xml;base64,/);
      expect(await previewBlocks(app)).toContain('Below the header.');
      await pageOptionsShow('Sparse');
    },
  );
});
