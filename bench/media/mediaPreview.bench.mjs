// Large media in the real application: the built executable under Xvfb,
// driven through WebKitWebDriver, opens pages with real VP8/WebM clips, then
// the page's theme file is edited (a whole-page render). For each phase the
// run reports:
// - how long until the page is shown in the preview (every block, no media
//   mark left) and until every video of it plays there (its readyState at
//   least 3 and its currentTime moving on);
// - the longest the editor's main thread was kept from running (the largest
//   gap between the ticks of a 20 ms timer in the editor's window, which
//   shares its thread with the preview), until the page is shown and until
//   its videos play (a playing video costs that thread whatever its file's
//   size, as the baseline shows), and the slowest answer to a script (a
//   click waits as long);
// - the peak resident memory of the process tree (the application, its web
//   and network processes).
// The clip pages (a 2 MB clip, the baseline; one 100 MB clip; two 60 MB
// clips) are opened with Open once the editor has settled, the time taken
// from the open's start (the editor's "folvaren:open-request" mark). The page
// at every limit (its blocks, a page text just below the page file limit,
// clips just below what a page's media may hold) is opened from the command
// line, as the editor starts, and watched for a bounded time: its first
// notice naming the page file is reported with its time (progress within a
// second).
// Goals: freezes below 0.5 s and the tree below 1.2 GB with the clips; at
// every limit the tree below 2 GB, answers within 1 s and a notice within
// 1 s. Figures only: this is not a test.
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/media/mediaPreview.bench.mjs [only]
// FOLVAREN_BUILD_DIR names another build to measure (the code before a change).
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { waitForEditor } from '../../e2e/app/editorSteps.js';
import { answerFileDialog } from '../../e2e/app/fileDialogs.js';
import { buildDir, startApp } from '../../e2e/app/harness.js';
import { click, previewScript } from '../../e2e/app/pointer.js';
import { samplePeak } from '../processTree.mjs';
import { writeClipPage, writePageAtLimits } from './mediaPages.mjs';

const GB = 1024 ** 3;
const MB = 1024 ** 2;
const CEILING = 4 * GB;
const PHASE_LIMIT_MS = 120000;
// The page at every limit is laid out by the document model for minutes:
// it is watched this long.
const LIMITS_WATCH_MS = 180000;
// Once the page is shown, how long its videos have to start playing.
const PLAY_LIMIT_MS = 20000;
// How long the editor must run without a freeze before a page is opened.
const SETTLED_MS = 3000;
const ONLY = process.argv[2] ?? '';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// In the editor's window: the largest gap between timer ticks since the last
// reading (the reading starts a new span), the notices with their times, and
// when the last open started.
const EDITOR_WATCH = `if (!window.__benchWatch) {
    const watch = { last: performance.now(), gap: 0, notices: [] };
    setInterval(() => {
      const now = performance.now();
      watch.gap = Math.max(watch.gap, now - watch.last);
      watch.last = now;
    }, 20);
    const note = () => {
      const text = document.querySelector('[data-testid="notice"]')?.textContent;
      if (text && watch.notices.at(-1)?.text !== text) {
        watch.notices.push({ text, at: performance.timeOrigin + performance.now() });
      }
    };
    new MutationObserver(note).observe(document.documentElement, { subtree: true, childList: true, characterData: true });
    window.__benchWatch = watch;
  }
  const watch = window.__benchWatch;
  const gap = Math.max(watch.gap, performance.now() - watch.last);
  watch.gap = 0;
  const open = performance.getEntriesByName('folvaren:open-request').at(-1);
  return { gap, notices: watch.notices, openAt: open ? performance.timeOrigin + open.startTime : null };`;

// In the preview: its blocks, whether a media mark is left, the state of
// each video in or near the view (the preview starts only those), and the
// theme style sheet's text. Read without writing the page out as markup: on
// the page at every limit that alone would hold the preview's thread.
const PREVIEW_STATE = `const near = (video) => {
    const box = video.getBoundingClientRect();
    return box.bottom > -innerHeight / 2 && box.top < innerHeight * 1.5;
  };
  const all = [...document.querySelectorAll('video')];
  const videos = all.filter(near).map((video) => ({
    readyState: video.readyState, time: video.currentTime, networkState: video.networkState }));
  const marked = '[src*="{SRC}"], [poster*="{SRC}"], [style*="{SRC}"], [href*="{SRC}"], source[srcset*="{SRC}"]';
  return { blocks: document.querySelectorAll('body > [data-block-id]').length,
    marks: document.querySelector(marked) !== null, videoCount: all.length, videos,
    css: document.getElementById('theme_css')?.textContent ?? '' };`;

// The app's own last lines on standard error.
async function appSays(app) {
  return (await app.stderr()).trim().split('\n').slice(-2).join(' ');
}

// Polls until `done(preview)` holds with every video playing, or `limitMs`
// has passed; answers the times and the freezes seen meanwhile.
async function watchPhase(app, started, done, stopped, limitMs) {
  let slowest = 0;
  let freeze = 0;
  let freezeUntilShown = null;
  let shownAt = null;
  let lastTimes = null;
  // The editor's last account (its notices), kept should the editor be ended.
  let editorSeen = null;
  const result = (outcome, more = {}) => ({
    slowest,
    freeze,
    freezeUntilShown,
    shownAt,
    outcome,
    editorSeen,
    ...more,
  });
  for (;;) {
    if (stopped()) return result('stopped at the memory ceiling');
    if (Date.now() - started > limitMs) return result(`not shown within ${limitMs / 1000} s`);
    const asked = Date.now();
    let ended = false;
    const editor = await app.executeScript(EDITOR_WATCH).catch((error) => {
      ended = /invalid session/.test(error.message);
      return null;
    });
    // The shell ended the editor (a stop, a memory bound) and loaded it again.
    if (ended) return result(`the editor was ended: ${await appSays(app)}`);
    editorSeen = editor ?? editorSeen;
    slowest = Math.max(slowest, Date.now() - asked);
    freeze = Math.max(freeze, editor?.gap ?? 0);
    const preview = await previewScript(app, PREVIEW_STATE).catch(() => null);
    if (preview && done(preview)) {
      shownAt ??= Date.now();
      freezeUntilShown ??= freeze;
      const times = preview.videos.map((video) => video.time);
      const playing =
        preview.videos.every((video) => video.readyState >= 3) &&
        lastTimes?.length === times.length &&
        times.every((time, i) => time > lastTimes[i]);
      lastTimes = times;
      if (playing) return result('playing', { playingAt: Date.now() });
      if (Date.now() - shownAt > PLAY_LIMIT_MS) {
        const states = preview.videos.map(
          (video) => `networkState ${video.networkState} readyState ${video.readyState}`,
        );
        return result(`not playing: ${states.join(', ')}`);
      }
    }
    await sleep(100);
  }
}

// Waits until the editor has run `SETTLED_MS` without a freeze of 100 ms.
async function settle(app) {
  await app.executeScript(EDITOR_WATCH);
  for (let quiet = 0; quiet < SETTLED_MS;) {
    await sleep(500);
    const { gap } = await app.executeScript(EDITOR_WATCH);
    quiet = gap < 100 ? quiet + 500 : 0;
  }
}

async function measureCase(testCase, dir) {
  const page = await testCase.write(dir);
  const app = await startApp(testCase.fromCommandLine ? { args: [page.pagePath] } : {});
  try {
    // A page opened as the editor starts may have it ended (a stop, a memory
    // bound) before the first look: the phase's watch says so.
    const look = () => app.executeScript(EDITOR_WATCH).catch(() => null);
    await look();
    let overCeiling = false;
    const pid = await app.pid();
    const stopped = () => overCeiling;
    const phase = async (start, done, limitMs) => {
      const sampler = samplePeak(pid, 100, (bytes) => {
        overCeiling ||= bytes > CEILING;
      });
      await look();
      let started = Date.now();
      started = (await start()) ?? started;
      const watched = await watchPhase(app, started, done, stopped, limitMs);
      const peak = await sampler.stop();
      return { ...watched, started, peak };
    };
    const shown = (preview) => preview.blocks === page.blocks && !preview.marks && preview.videoCount === page.videos;
    let open;
    if (testCase.fromCommandLine) {
      open = await phase(async () => {}, shown, LIMITS_WATCH_MS);
    } else {
      await waitForEditor(app);
      await settle(app);
      open = await phase(
        async () => {
          await click(app, '#toolbar-open');
          await answerFileDialog(app, page.pagePath);
          return (await app.executeScript(EDITOR_WATCH)).openAt;
        },
        shown,
        PHASE_LIMIT_MS,
      );
    }
    const { notices, openAt } = await app
      .executeScript(EDITOR_WATCH)
      .catch(() => open.editorSeen ?? { notices: [], openAt: null });
    const fileName = path.basename(page.pagePath);
    const named = notices.find((notice) => notice.text.includes(fileName));
    // From the open's start (from the command line: once the editor was ready to open it).
    const progress = named ? { ...named, after: named.at - (openAt ?? open.started) } : null;
    let theme = null;
    if (open.shownAt) {
      await settle(app);
      const themeFile = path.join(app.appDataDir, 'themes', 'default.css');
      const edited = `${await fs.readFile(themeFile, 'utf8')}\n/* edited by the benchmark */\n`;
      theme = await phase(
        () => fs.writeFile(themeFile, edited),
        (preview) => preview.css === edited && !preview.marks && preview.videoCount === page.videos,
        PHASE_LIMIT_MS,
      );
    }
    return { page, open, theme, progress };
  } catch (error) {
    throw new Error(`${error.message}; the app said: ${await appSays(app)}`, { cause: error });
  } finally {
    await app.close();
  }
}

const seconds = (ms) => (ms === null || ms === undefined ? '    -' : `${(ms / 1000).toFixed(1).padStart(5)} s`);
const gb = (bytes) => `${(bytes / GB).toFixed(2)} GB`;

function phaseLine(name, result) {
  if (!result) return `  ${name.padEnd(13)} not measured (the page was never shown)`;
  const played = result.playingAt ? seconds(result.playingAt - result.started).trim() : `never (${result.outcome})`;
  return (
    `  ${name.padEnd(13)} shown ${seconds(result.shownAt ? result.shownAt - result.started : null)}` +
    `  longest freeze ${seconds(result.freezeUntilShown ?? result.freeze)} until shown, ` +
    `${seconds(result.freeze).trim()} until playing  slowest answer ${seconds(result.slowest)}` +
    `  peak ${gb(result.peak)}  playing ${played}`
  );
}

const CASES = [
  { name: 'a 2 MB clip (baseline)', write: (dir) => writeClipPage(dir, [2]) },
  { name: 'one 100 MB clip', write: (dir) => writeClipPage(dir, [100]) },
  { name: 'two 60 MB clips', write: (dir) => writeClipPage(dir, [60, 60]) },
  {
    name: 'a page at every limit, from the command line',
    write: (dir) => writePageAtLimits(dir, [100, 60, 28]),
    fromCommandLine: true,
  },
];

const dir = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-media-bench-'));
try {
  console.log(
    `real app (${buildDir}); load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores. ` +
      'Clips opened with Open, then a theme edit; the page at every limit from the command line.',
  );
  console.log(
    'goals: freezes below 0.5 s and the tree below 1.2 GB with the clips; ' +
      'at every limit the tree below 2 GB, answers within 1 s and a notice within 1 s\n',
  );
  for (const testCase of CASES.filter((c) => c.name.includes(ONLY))) {
    const caseDir = await fs.mkdtemp(path.join(dir, 'case-'));
    try {
      const measured = await measureCase(testCase, caseDir).catch((error) => {
        console.log(`${testCase.name}\n  failed: ${error.message}`);
        return null;
      });
      if (!measured) continue;
      const { page, open, theme, progress } = measured;
      const sizes = page.textBytes
        ? ` (${page.blocks} blocks, ${(page.textBytes / MB).toFixed(1)} MB of text, ${(page.mediaBytes / MB).toFixed(0)} MB of media)`
        : '';
      console.log(`${testCase.name}${sizes}`);
      console.log(phaseLine('open', open));
      console.log(phaseLine('theme change', theme));
      const notice = progress ? `${seconds(progress.after)}: ${progress.text.slice(0, 100)}` : 'none';
      console.log(`  notice naming the page  ${notice}`);
    } finally {
      await fs.rm(caseDir, { recursive: true, force: true });
    }
  }
} finally {
  await fs.rm(dir, { recursive: true, force: true });
}
