// Large media in the real application: the built executable under Xvfb,
// driven through WebKitWebDriver, opens pages with real VP8/WebM clips from
// the command line, then the page's theme file is edited (a whole-page
// render). For each phase the run reports:
// - how long until every video of the page plays in the preview (its
//   readyState at least 3 and its currentTime moving on);
// - the longest the editor's main thread was kept from running (the largest
//   gap between the ticks of a 20 ms timer in the editor's window, which
//   shares its thread with the preview) and the slowest answer to a script
//   (a click waits as long);
// - the peak resident memory of the process tree (the application, its web
//   and network processes);
// - for the opening, when the first notice was shown and what it said (a
//   page that takes long to open says what is being read).
// Cases: a page with a 2 MB clip (the baseline), one 100 MB clip, two 60 MB
// clips, and a page at every limit (its blocks, a page text just below the
// page file limit, clips just below what a page's media may hold).
// Goals: every freeze below 0.5 s and the tree below 1.2 GB with the clips;
// at every limit the tree below 2 GB, answers within 1 s, and a notice
// within 1 s. Figures only: this is not a test.
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/media/mediaPreview.bench.mjs [only]
// FOLVAREN_BUILD_DIR names another build to measure (the code before a change).
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { buildDir, startApp } from '../../e2e/app/harness.js';
import { previewScript } from '../../e2e/app/pointer.js';
import { samplePeak } from '../processTree.mjs';
import { writeClipPage, writePageAtLimits } from './mediaPages.mjs';

const GB = 1024 ** 3;
const MB = 1024 ** 2;
const CEILING = 4 * GB;
const PHASE_LIMIT_MS = 240000;
// Once the page is shown, how long its videos have to start playing.
const PLAY_LIMIT_MS = 20000;
const ONLY = process.argv[2] ?? '';

// In the editor's window: the largest gap between timer ticks since the last
// reading (the reading starts a new span), and the notices with their times.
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
  return { gap, notices: watch.notices };`;

// In the preview: its blocks, whether a media mark is left, each video's
// state, and the theme style sheet's text.
const PREVIEW_STATE = `const videos = [...document.querySelectorAll('video')].map((video) => ({
    readyState: video.readyState, time: video.currentTime, networkState: video.networkState }));
  return { blocks: document.querySelectorAll('body > [data-block-id]').length,
    marks: document.body.innerHTML.includes('{SRC}'), videos,
    css: document.getElementById('theme_css')?.textContent ?? '' };`;

// Polls until `done(preview)` holds with every video playing; answers the
// times and the freezes seen meanwhile.
async function watchPhase(app, started, done, stopped) {
  let slowest = 0;
  let freeze = 0;
  let shownAt = null;
  let lastTimes = null;
  for (;;) {
    if (stopped()) return { slowest, freeze, shownAt, outcome: 'stopped at the memory ceiling' };
    if (Date.now() - started > PHASE_LIMIT_MS) return { slowest, freeze, shownAt, outcome: 'time limit' };
    const asked = Date.now();
    const editor = await app.executeScript(EDITOR_WATCH).catch(() => null);
    slowest = Math.max(slowest, Date.now() - asked);
    freeze = Math.max(freeze, editor?.gap ?? 0);
    const preview = await previewScript(app, PREVIEW_STATE).catch(() => null);
    if (preview && done(preview)) {
      shownAt ??= Date.now();
      const times = preview.videos.map((video) => video.time);
      const playing =
        preview.videos.every((video) => video.readyState >= 3) &&
        lastTimes?.length === times.length &&
        times.every((time, i) => time > lastTimes[i]);
      lastTimes = times;
      if (playing) return { slowest, freeze, shownAt, playingAt: Date.now(), outcome: 'playing' };
      if (Date.now() - shownAt > PLAY_LIMIT_MS) {
        const states = preview.videos.map(
          (video) => `networkState ${video.networkState} readyState ${video.readyState}`,
        );
        return { slowest, freeze, shownAt, outcome: `not playing: ${states.join(', ')}` };
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function measureCase(testCase, dir) {
  const page = await testCase.write(dir);
  const app = await startApp({ args: [page.pagePath] });
  try {
    await app.executeScript(EDITOR_WATCH);
    let overCeiling = false;
    const pid = await app.pid();
    const stopped = () => overCeiling;
    const phase = async (start, done) => {
      const sampler = samplePeak(pid, 100, (bytes) => {
        overCeiling ||= bytes > CEILING;
      });
      const started = Date.now();
      await start();
      const watched = await watchPhase(app, started, done, stopped);
      const peak = await sampler.stop();
      return { ...watched, started, peak };
    };
    const open = await phase(
      async () => {},
      (preview) => preview.blocks === page.blocks && !preview.marks && preview.videos.length === page.videos,
    );
    const { notices } = await app.executeScript(EDITOR_WATCH);
    const firstNotice = notices.find((notice) => notice.at >= open.started - 2000) ?? null;
    let theme = null;
    if (open.shownAt) {
      const themeFile = path.join(app.appDataDir, 'themes', 'default.css');
      const edited = `${await fs.readFile(themeFile, 'utf8')}\n/* edited by the benchmark */\n`;
      theme = await phase(
        () => fs.writeFile(themeFile, edited),
        (preview) => preview.css === edited && !preview.marks && preview.videos.length === page.videos,
      );
    }
    return { page, open, theme, firstNotice };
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
    `  longest freeze ${seconds(result.freeze)}  slowest answer ${seconds(result.slowest)}` +
    `  peak ${gb(result.peak)}  playing ${played}`
  );
}

const CASES = [
  { name: 'a 2 MB clip (baseline)', write: (dir) => writeClipPage(dir, [2]) },
  { name: 'one 100 MB clip', write: (dir) => writeClipPage(dir, [100]) },
  { name: 'two 60 MB clips', write: (dir) => writeClipPage(dir, [60, 60]) },
  { name: 'a page at every limit', write: (dir) => writePageAtLimits(dir, [100, 60, 28]) },
];

const dir = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-media-bench-'));
try {
  console.log(
    `real app (${buildDir}), pages opened from the command line, then a theme edit; ` +
      `load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`,
  );
  console.log(
    'goals: freezes below 0.5 s and the tree below 1.2 GB with the clips; ' +
      'at every limit the tree below 2 GB, answers within 1 s and a notice within 1 s\n',
  );
  for (const testCase of CASES.filter((c) => c.name.includes(ONLY))) {
    const caseDir = await fs.mkdtemp(path.join(dir, 'case-'));
    try {
      const { page, open, theme, firstNotice } = await measureCase(testCase, caseDir);
      const sizes = page.textBytes
        ? ` (${page.blocks} blocks, ${(page.textBytes / MB).toFixed(1)} MB of text, ${(page.mediaBytes / MB).toFixed(0)} MB of media)`
        : '';
      console.log(`${testCase.name}${sizes}`);
      console.log(phaseLine('open', open));
      console.log(phaseLine('theme change', theme));
      const notice = firstNotice
        ? `${seconds(firstNotice.at - open.started)}: ${firstNotice.text.slice(0, 100)}`
        : 'none';
      console.log(`  first notice  ${notice}`);
    } finally {
      await fs.rm(caseDir, { recursive: true, force: true });
    }
  }
} finally {
  await fs.rm(dir, { recursive: true, force: true });
}
