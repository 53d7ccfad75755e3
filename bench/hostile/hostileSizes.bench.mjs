// Hostile sizes in the real application: each page file is opened from the
// command line by the built executable under Xvfb (driven through
// WebKitWebDriver), and the run reports the peak resident memory of the
// application's process tree (the application, the web view's web and
// network processes, each also on its own), how long until the page ended in
// the preview or in a notice, and the longest the editor took to answer a
// script meanwhile (a click waits as long). Beside them, in the same run: a
// normal story of 1000 blocks (the baseline), the largest real pages the
// limits must keep opening (a 10 MB page text, a 100 MB video), a video
// just below the medium limit and five of them (past what a page shows
// together), and the memory through whole-page re-renders of the page with
// the 100 MB video.
// Goals for the hostile files: the tree below 2 GB, a notice within 10 s,
// the editor answering within 2 s throughout. Figures only: this is not a
// test. A run that goes past the ceiling is stopped and reported as such.
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/hostile/hostileSizes.bench.mjs [only]
// (`only`: run the cases whose name contains this text; "re-renders" the
// re-renders alone)
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import appConfig from '../../config/app-config.json' with { type: 'json' };
import { startApp } from '../../e2e/app/harness.js';
import { previewScript } from '../../e2e/app/pointer.js';
import { waitUntil } from '../../e2e/app/waiting.js';
import {
  writeAliasFanoutPage,
  writeHugePage,
  writeManyBlocksPage,
  writeSparseMediaPage,
} from '../../e2e/app/hostileSizeFiles.js';
import { writePageFile } from '../preview/pageFiles.mjs';
import { samplePeak, treeRss } from '../processTree.mjs';

const GB = 1024 ** 3;
const MB = 1024 ** 2;
const CEILING = 4 * GB;
const TIME_LIMIT_MS = 120000;
// Memory is still sampled this long after the end, for what follows it.
const AFTER_END_MS = 3000;
const ONLY = process.argv[2] ?? '';
const MEDIUM_LIMIT_MB = appConfig.limits.mediaFileBytes / MB;

// The notices in the order shown, with the page's clock (ms since 1970).
const TIMED_NOTICES = `if (!window.__timedNotices) {
    window.__timedNotices = [];
    const note = () => {
      const text = document.querySelector('[data-testid="notice"]')?.textContent;
      if (text && window.__timedNotices.at(-1)?.text !== text) {
        window.__timedNotices.push({ text, at: performance.timeOrigin + performance.now() });
      }
    };
    new MutationObserver(note).observe(document.documentElement, { subtree: true, childList: true, characterData: true });
    note();
  }
  return true;`;

// The preview's blocks, and whether every medium in it has been put in.
const PREVIEW_STATE = `const blocks = document.querySelectorAll('body > [data-block-id]').length;
  return { blocks, inlined: !document.body.innerHTML.includes('{SRC}') };`;

// A page of `count` videos of `megabytes` each (sparse files), and a text.
async function writeVideoPage(dir, megabytes, count = 1) {
  const media = path.join(dir, 'video_media');
  await fs.mkdir(media, { recursive: true });
  const lines = ['title: Video', 'blocks:'];
  for (let i = 0; i < count; i++) {
    const handle = await fs.open(path.join(media, `clip-${i}.mp4`), 'w');
    await handle.truncate(Math.round(megabytes * MB));
    await handle.close();
    lines.push(
      '  - type: bg-video',
      `    id: video-${i}`,
      `    video: { filepath: video_media/clip-${i}.mp4, ext: mp4, autostart: false, controls: true, loop: false, muted: true }`,
    );
  }
  lines.push('  - type: centred', '    id: centred', '    content: Below the video.', '');
  const pagePath = path.join(dir, 'video.folvaren');
  await fs.writeFile(pagePath, lines.join('\n'));
  return pagePath;
}

// Each case: how to write its page, and when its opening has ended: the
// preview shows `blocks` blocks with their media, and a hostile file's
// notice (one that names the file in `notice`) was shown, whichever of the
// two the case names.
const CASES = [
  {
    name: 'story, 1000 blocks (baseline)',
    write: async (dir) => (await writePageFile(dir, 'story', 1000)).pagePath,
    blocks: 1000,
  },
  { name: '10 MB page text (real)', write: (dir) => writeHugePage(dir, 10, { name: 'ten' }), blocks: 1 },
  { name: '100 MB video (real)', write: (dir) => writeVideoPage(dir, 100), blocks: 2 },
  {
    name: 'a video just below the limit',
    write: (dir) => writeVideoPage(dir, MEDIUM_LIMIT_MB - 0.5),
    blocks: 2,
  },
  { name: '200 MB page text', write: (dir) => writeHugePage(dir, 200), notice: 'huge.folvaren' },
  {
    name: '2 GB sparse header image',
    write: async (dir) => (await writeSparseMediaPage(dir, 2048)).pagePath,
    notice: 'header.png',
  },
  {
    name: '5 MB text aliased in 99 blocks',
    write: (dir) => writeAliasFanoutPage(dir, 5, 99),
    notice: 'aliases.folvaren',
  },
  { name: '100,000 blocks', write: (dir) => writeManyBlocksPage(dir, 100000), notice: 'many.folvaren' },
  {
    name: 'five videos just below the limit',
    write: (dir) => writeVideoPage(dir, MEDIUM_LIMIT_MB - 0.5, 5),
    blocks: 6,
    notice: 'clip-',
  },
];

// Polls the editor until the case has ended, timing each poll: a script
// waits for the editor's main thread as a click does.
async function watchOpening(app, testCase, started, stopped) {
  let slowest = 0;
  for (;;) {
    if (stopped()) return { slowest, outcome: 'stopped at the memory ceiling' };
    if (Date.now() - started > TIME_LIMIT_MS) return { slowest, outcome: 'still busy at the time limit' };
    const asked = Date.now();
    // A poll the web view leaves unanswered past the client's limit counts as answered then.
    const notices = await app
      .executeScript(`${TIMED_NOTICES.replace('return true;', '')} return window.__timedNotices;`)
      .catch(() => []);
    const preview = testCase.blocks ? await previewScript(app, PREVIEW_STATE).catch(() => null) : null;
    slowest = Math.max(slowest, Date.now() - asked);
    const shown = preview?.blocks === testCase.blocks && preview?.inlined;
    const notice = testCase.notice && notices.find(({ text }) => text.includes(testCase.notice));
    if ((!testCase.blocks || shown) && (!testCase.notice || notice)) {
      return notice
        ? { slowest, outcome: `notice: ${notice.text}`, endedAt: notice.at }
        : { slowest, outcome: 'shown', endedAt: Date.now() };
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function measure(testCase, dir) {
  const pagePath = await testCase.write(dir);
  const app = await startApp({ args: [pagePath] });
  try {
    await app.executeScript(TIMED_NOTICES);
    const started = Date.now();
    let overCeiling = false;
    const sampler = samplePeak(await app.pid(), 100, (bytes) => {
      overCeiling ||= bytes > CEILING;
    });
    const watched = await Promise.race([
      watchOpening(app, testCase, started, () => overCeiling),
      // A web view stuck in one script answers no poll: the sampler stops it.
      new Promise((resolve) => {
        const timer = setInterval(() => {
          if (overCeiling || Date.now() - started > TIME_LIMIT_MS + 10000) {
            clearInterval(timer);
            resolve({ slowest: Date.now() - started, outcome: overCeiling ? 'stopped at the memory ceiling' : 'hung' });
          }
        }, 200);
      }),
    ]);
    if (watched.endedAt) await new Promise((resolve) => setTimeout(resolve, AFTER_END_MS));
    const peak = await sampler.stop();
    return {
      ...watched,
      peak,
      peakByName: sampler.peakByName,
      seconds: watched.endedAt ? (watched.endedAt - started) / 1000 : null,
    };
  } finally {
    await app.close();
  }
}

const gb = (bytes) => `${(bytes / GB).toFixed(2)} GB`;

// Whole-page re-renders of a page with a 100 MB video (each edit of the
// theme's file renders the whole page again, media put in): the tree's
// memory once the page is shown, and after each re-render has reached the
// preview; the media must not be held again for each.
async function measureRerenders(dir, count = 10) {
  const app = await startApp({ args: [await writeVideoPage(dir, 100)] });
  try {
    const pid = await app.pid();
    const settled = async () => {
      await new Promise((resolve) => setTimeout(resolve, AFTER_END_MS));
      return treeRss(pid);
    };
    await waitUntil(
      'the video in the preview',
      async () => {
        const state = await previewScript(app, PREVIEW_STATE).catch(() => null);
        return state?.blocks === 2 && state.inlined;
      },
      TIME_LIMIT_MS,
    );
    const after = [await settled()];
    const sampler = samplePeak(pid, 100);
    const themeFile = path.join(app.appDataDir, 'themes', 'default.css');
    const css = await fs.readFile(themeFile, 'utf8');
    for (let i = 1; i <= count; i++) {
      const edited = `${css}\n/* re-render ${i} */\n`;
      await fs.writeFile(themeFile, edited);
      await waitUntil(
        `re-render ${i} in the preview`,
        async () => {
          const state = await previewScript(
            app,
            `return { css: document.getElementById('theme_css')?.textContent, inlined: !document.body.innerHTML.includes('{SRC}') }`,
          ).catch(() => null);
          return state?.css === edited && state.inlined;
        },
        TIME_LIMIT_MS,
      );
      after.push(await settled());
    }
    return { after, peak: await sampler.stop() };
  } finally {
    await app.close();
  }
}

const dir = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-hostile-bench-'));
try {
  console.log(
    `real app, opened from the command line; load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`,
  );
  console.log('goals for the hostile files: peak below 2 GB, a notice within 10 s, the editor answering within 2 s\n');
  const rows = [];
  for (const testCase of CASES.filter((c) => c.name.includes(ONLY))) {
    const caseDir = await fs.mkdtemp(path.join(dir, 'case-'));
    const result = await measure(testCase, caseDir);
    await fs.rm(caseDir, { recursive: true, force: true });
    rows.push({ testCase, result });
    const ended = result.seconds === null ? '    -' : `${result.seconds.toFixed(1).padStart(5)} s`;
    const peak = result.outcome.startsWith('stopped') ? `> ${gb(CEILING)}` : gb(result.peak);
    console.log(
      `${testCase.name.padEnd(32)} peak ${peak.padStart(9)}  ended ${ended}  slowest answer ${(result.slowest / 1000).toFixed(1).padStart(5)} s`,
    );
    const processes = Object.entries(result.peakByName)
      .filter(([, bytes]) => bytes > 20 * MB)
      .map(([name, bytes]) => `${name} ${gb(bytes)}`);
    console.log(`  ${result.outcome.slice(0, 160)}\n  each process's own peak: ${processes.join(', ')}`);
  }
  if ('re-renders'.includes(ONLY) || ONLY === '') {
    const caseDir = await fs.mkdtemp(path.join(dir, 'case-'));
    const { after, peak } = await measureRerenders(caseDir);
    await fs.rm(caseDir, { recursive: true, force: true });
    console.log(`\nwhole-page re-renders of a page with a 100 MB video (the tree once each has reached the preview):`);
    console.log(
      `  shown ${gb(after[0])}, then ${after.slice(1).map(gb).join(', ')}; peak while re-rendering ${gb(peak)}`,
    );
  }
  const baseline = rows.find((row) => row.testCase.name.includes('baseline'));
  if (baseline) {
    console.log(`\npeak beside the baseline (${gb(baseline.result.peak)}):`);
    for (const { testCase, result } of rows.filter((row) => row !== baseline)) {
      const goals =
        testCase.notice &&
        result.peak < 2 * GB &&
        result.seconds !== null &&
        result.seconds <= 10 &&
        result.slowest <= 2000;
      const verdict = testCase.notice ? (goals ? 'goals hold' : 'goals MISSED') : '';
      console.log(`  ${testCase.name.padEnd(32)} x${(result.peak / baseline.result.peak).toFixed(2)}  ${verdict}`);
    }
  }
} finally {
  await fs.rm(dir, { recursive: true, force: true });
}
