import os from 'node:os';
import { defineConfig } from 'vitest/config';
import { suiteReporters } from '../scripts/testing/skippedCases.mjs';

// The whole app, driven through WebKitWebDriver. Each test file gets its own
// X server (app/ownDisplay.js), its apps their own HOME, APPDATA and driver
// port (app/harness.js): so files run side by side, two at a time on a
// two-core machine.
export default defineConfig({
  test: {
    include: ['e2e/app/**/*.app.test.{js,mjs}'],
    setupFiles: ['e2e/app/ownDisplay.js'],
    environment: 'node',
    reporters: suiteReporters(),
    testTimeout: 120000,
    hookTimeout: 120000,
    fileParallelism: true,
    maxWorkers: Math.max(2, Math.min(4, Math.floor(os.availableParallelism() / 2))),
    // expect.poll stops a test that would otherwise hang; generous for a busy
    // two-core machine.
    expect: { poll: { timeout: 60000 } },
  },
});
