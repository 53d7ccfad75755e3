// Pages that stop the editor in other ways than a script that never yields,
// all seen by the shell without any input from the author: a layout that
// never ends (no script at all), which comes back after the page's scripts
// are held and so has the page shown further held, as placeholders; a
// script that yields now and then but keeps the editor slow; and a script
// that grows the editor's memory. Each is ended as a hang is, and the notice
// says why.
import fs from 'node:fs/promises';

import { afterEach, describe, expect, it } from 'vitest';

import { samplePeak } from '../../bench/processTree.mjs';
import { restartsLogged, restoredAndHeld, startLoopWatch, startWithPage } from './hangSteps.js';
import { previewScript } from './pointer.js';
import { waitUntil } from './waiting.js';

const QUAY = '0b6f1c2d-3e4f-4a5b-8c6d-7e8f9a0b1c2d';
const LIGHT = '1c7a2d3e-4f5a-4b6c-9d7e-8f9a0b1c2d3e';
const MiB = 1024 * 1024;

// Columns nested in columns, each balanced: every level lays out the one
// inside it over and over (seconds at 18 levels, for ever at 24).
const nestedColumns = (depth) =>
  `<style>.m { columns: 2; column-fill: balance; }</style>${'<div class="m"><p>tide tide tide</p>'.repeat(depth)}deep${'</div>'.repeat(depth)}`;

// An image that fails at once, whose handler keeps the main thread busy for
// three seconds at a time, yielding for a moment in between.
const busyAgainAndAgain = (url) =>
  `<img src="x:" onerror="new Image().src='${url}'; const busy = () => { const end = performance.now() + 3000; while (performance.now() < end) {} setTimeout(busy, 20); }; busy();">`;

// An image that fails at once, whose handler holds on to 25 MB more every
// few milliseconds, up to `bound` MB (well below what would hurt the machine).
const growing = (url, bound) =>
  `<img src="x:" onerror="new Image().src='${url}'; const kept = []; const grow = () => { if (kept.length * 25 >= ${bound}) return; kept.push(new Uint8Array(25 * 1024 * 1024).fill(7)); setTimeout(grow, 5); }; grow();">`;

let app;
let watch;
let folder;
afterEach(async () => {
  await app?.close();
  await watch?.close();
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  app = watch = folder = undefined;
});

async function start(page, options) {
  watch = await startLoopWatch();
  const started = await startWithPage(watch, page, options);
  app = started.app;
  folder = started.folder;
  return started.pagePath;
}

describe('a page that stops the editor without a script that never yields', () => {
  it('a layout that never ends comes back with its scripts held, so the page is shown as placeholders', async () => {
    const pagePath = await start({
      title: 'Deep Harbour',
      blocks: [
        { type: 'centred', id: QUAY, content: 'The quay' },
        { type: 'centred', id: LIGHT, content: `The lighthouse\n\n${nestedColumns(24)}\n` },
      ],
    });
    const page = { title: 'Deep Harbour', filePath: pagePath, unsaved: 'false', blocks: 2 };
    await restartsLogged(app, 2);
    const { notice, blocks } = await restoredAndHeld(app, page, { held: 'page' });
    expect(notice.text).toContain('The page “Deep Harbour (harbour.folvaren)” kept the editor from answering');
    expect(notice.text).toContain('shown as plain placeholders');
    expect(blocks[0]).toBe('centred The quay');
    expect(blocks[1]).toMatch(/^centred The lighthouse tide/);
    expect(await previewScript(app, "return document.querySelectorAll('.m, body style').length")).toBe(0);
  }, 240000);

  it('a script that keeps the editor slow again and again is held like one that never yields', async () => {
    const pagePath = await start((w) => ({
      title: 'Slow Harbour',
      blocks: [{ type: 'centred', id: QUAY, content: `# The quay\n\n${busyAgainAndAgain(w.url)}\n` }],
    }));
    await waitUntil('the page script to start', () => watch.loops() === 1);
    const { notice, blocks } = await restoredAndHeld(app, {
      title: 'Slow Harbour',
      filePath: pagePath,
      unsaved: 'false',
      blocks: 1,
    });
    expect(blocks).toEqual(['The quay']);
    expect(notice.text).toContain('The page “Slow Harbour (harbour.folvaren)” kept the editor slow');
  });

  it('a script that grows the memory is stopped at the bound, with its scripts held and a notice', async () => {
    const limit = 600;
    const pagePath = await start(
      (w) => ({
        title: 'Heavy Harbour',
        blocks: [{ type: 'centred', id: QUAY, content: `# The quay\n\n${growing(w.url, 1200)}\n` }],
      }),
      { env: { FOLVAREN_WEB_MEMORY_LIMIT_MB: String(limit) } },
    );
    const peak = samplePeak(await app.pid(), 50);
    await waitUntil('the page script to start', () => watch.loops() === 1);
    const { notice, blocks } = await restoredAndHeld(app, {
      title: 'Heavy Harbour',
      filePath: pagePath,
      unsaved: 'false',
      blocks: 1,
    });
    const highest = await peak.stop();
    expect(blocks).toEqual(['The quay']);
    expect(notice.text).toContain('The page “Heavy Harbour (harbour.folvaren)” took too much memory');
    // The whole tree, the shell itself with it, stays well below the page's
    // own bound of 1200 MB.
    expect(highest).toBeLessThan((limit + 400) * MiB);
  });
});
