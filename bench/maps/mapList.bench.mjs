// Map lists of every size in the real application: the built executable
// under Xvfb, driven through WebKitWebDriver (e2e/app/harness.js), against
// the fake map server, whose list is generated as it is sent.
//
// For each list, in one map block form (the list fetched again with the
// form's Refresh button, pressed with the pointer):
// - list: from the Refresh press until the frame after the list has loaded
//   (offered, or the form says why it is not);
// - open: from the press on the Map select (its mousedown) until the frame
//   after its list is drawn with every option, median of N openings;
// - peak: the highest resident memory of the app's process tree (the app
//   with its web and network processes) while the list is fetched and opened.
// The normal list (the server's own four maps) is the baseline, measured in
// the same run. Figures only: this is not a test.
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/maps/mapList.bench.mjs [openings]
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { startAppWithMapServer } from '../../e2e/app/mapServerApp.js';
import { restorePage, waitForEditor } from '../../e2e/app/editorSteps.js';
import { click, typeKeys } from '../../e2e/app/pointer.js';
import { waitUntil } from '../../e2e/app/waiting.js';
import { listOption, selectField, waitForListClosed } from '../../e2e/app/selectSteps.js';
import { startFakeMapServer } from '../../e2e/fake-map-server/server.mjs';
import {
  MAP_LIST_MAX_BYTES,
  MAP_LIST_MAX_ENTRIES,
  MAP_SEARCH_SHOWN,
  MAP_SELECT_MAX_OPTIONS,
} from '../../web/src/editor/maps/mapListLimits.js';
import { samplePeak, treeRss } from '../processTree.mjs';

const OPENINGS = Number(process.argv[2] ?? 5);
const ESCAPE = '\uE00C';

const generated = (entries, entryBytes = 100) => ({ entries, entryBytes });
// options: how many options the opened list shows (with "Select a map" in a
// select; the first matches in the search field of a long list).
const CASES = [
  { name: 'normal list (4 maps)', list: null, options: 5 },
  {
    name: `longest select (${MAP_SELECT_MAX_OPTIONS} maps)`,
    list: generated(MAP_SELECT_MAX_OPTIONS),
    options: MAP_SELECT_MAX_OPTIONS + 1,
  },
  {
    name: `largest allowed (${MAP_LIST_MAX_ENTRIES} maps)`,
    list: generated(MAP_LIST_MAX_ENTRIES),
    options: MAP_SEARCH_SHOWN,
  },
  {
    name: `cut (${MAP_LIST_MAX_ENTRIES * 4} maps, 2 MB)`,
    list: generated(MAP_LIST_MAX_ENTRIES * 4),
    options: MAP_SEARCH_SHOWN,
  },
  { name: 'refused (400,000 maps, 40 MB)', list: generated(400000), options: 1 },
  { name: 'refused (3 maps, 6 MB)', list: generated(3, 2 * 1024 * 1024), options: 1 },
];

// In the editor: the time from each press on the Map select to the frame
// after its list holds window.__wantedOptions options, and from each press
// on Refresh to the frame after the list has loaded (its spinner gone).
const WATCH = `window.__openings = [];
  window.__lists = [];
  const progress = () => document.querySelector('[data-testid="select-progress"]');
  const afterFrame = (list, start) =>
    requestAnimationFrame(() => setTimeout(() => list.push(performance.now() - start), 0));
  const watchUntil = (done) => {
    if (done()) return;
    const observer = new MutationObserver(() => { if (done()) observer.disconnect(); });
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  };
  document.addEventListener('mousedown', (event) => {
    const start = performance.now();
    if (event.target.closest('#muiselect_map')) {
      const wanted = window.__wantedOptions;
      watchUntil(() => {
        if (document.querySelectorAll('[role="listbox"] [role="option"]').length < wanted) return false;
        afterFrame(window.__openings, start);
        return true;
      });
    } else if (event.target.closest('[data-testid="refresh-maps"]')) {
      let loading = false;
      watchUntil(() => {
        loading ||= Boolean(progress());
        if (!loading || progress()) return false;
        afterFrame(window.__lists, start);
        return true;
      });
    }
  }, true);
  return true;`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(0).padStart(6)} ms`;
const mb = (bytes) => `${(bytes / (1024 * 1024)).toFixed(0).padStart(5)} MB`;

const timesOf = (app, name) => app.executeScript(`const t = window[arguments[0]]; return t.splice(0, t.length);`, name);

async function measure(app, mapServer, { list, options }) {
  mapServer.answerMapList(list);
  await app.executeScript('window.__wantedOptions = arguments[0]; return true;', options);
  const sampler = samplePeak(await app.pid());
  await click(app, '[data-testid="refresh-maps"]');
  await waitUntil('the list loaded', async () => (await app.executeScript('return window.__lists.length')) > 0);
  const [listMs] = await timesOf(app, '__lists');
  for (let i = 0; i < OPENINGS; i += 1) {
    await click(app, selectField('map'));
    await waitUntil('the list opened', async () => (await app.executeScript('return window.__openings.length')) > i);
    await typeKeys(app, ESCAPE);
    await waitForListClosed(app);
  }
  const openings = await timesOf(app, '__openings');
  return { listMs, openMs: median(openings), peak: await sampler.stop() };
}

const root = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-bench-maplist-'));
const mapServer = await startFakeMapServer();
const app = await startAppWithMapServer(root, { name: 'Fake maps', url: mapServer.url });
try {
  await waitForEditor(app);
  await restorePage(app, { version: '1.0', locale: 'en-GB', theme: 'default', title: 'Maps', blocks: [] });
  await click(app, '#toolbar-add-block');
  await click(app, '[data-block-card="webmap91"]');
  await click(app, selectField('server'));
  await click(app, listOption(mapServer.url));
  await waitForListClosed(app);
  await app.executeScript(WATCH);
  const idle = await treeRss(await app.pid());

  console.log(`map lists in the real app; load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
  console.log(
    `limits: ${MAP_LIST_MAX_ENTRIES} entries, ${MAP_LIST_MAX_BYTES / (1024 * 1024)} MB; ` +
      `process tree at rest ${mb(idle).trim()}; ${OPENINGS} openings each`,
  );
  console.log(`${'list'.padEnd(34)} ${'to list'.padStart(9)} ${'open'.padStart(9)} ${'peak'.padStart(8)}`);
  let baseline = null;
  for (const entry of CASES) {
    const figure = await measure(app, mapServer, entry);
    baseline ??= figure;
    const ratio = (figure.openMs / baseline.openMs).toFixed(1);
    console.log(
      `${entry.name.padEnd(34)} ${ms(figure.listMs)} ${ms(figure.openMs)} ${mb(figure.peak)}` +
        (figure === baseline ? '  (baseline)' : `  open ${ratio}x baseline`),
    );
  }
  console.log('goals: the select opens within 2 s; the process tree stays below 2 GB');
} finally {
  await app.close();
  await mapServer.close();
  await fs.rm(root, { recursive: true, force: true });
}
