import os from 'node:os';
import { defineConfig } from 'vitest/config';
import { suiteReporters } from '../scripts/testing/skippedCases.mjs';

// The whole app, driven through WebKitWebDriver. Each test file gets its own
// X server (app/ownDisplay.js), its apps their own HOME, APPDATA and driver
// port (app/harness.js): so files run side by side, up to four at a time, one
// for every two cores the run may use. On a machine of two cores they run one
// at a time: an app is a user process, a web process, a network process, its
// driver and its X server, and two of them on two cores, beside whatever else
// keeps the machine busy, leave each less than one core: a page at the limits
// then reads four times as slowly as its author would see it.
export default defineConfig({
  test: {
    include: ['e2e/app/**/*.app.test.{js,mjs}'],
    setupFiles: ['e2e/app/ownDisplay.js'],
    environment: 'node',
    reporters: suiteReporters(),
    testTimeout: 120000,
    hookTimeout: 120000,
    fileParallelism: true,
    maxWorkers: Math.max(1, Math.min(4, Math.floor(os.availableParallelism() / 2))),
    // expect.poll stops a test that would otherwise hang; generous for a busy
    // two-core machine.
    expect: { poll: { timeout: 60000 } },
  },
});
