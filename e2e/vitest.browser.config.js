import { defineConfig } from 'vitest/config';
import { suiteReporters } from '../scripts/testing/skippedCases.mjs';

// Published pages and the preview page in headless Chromium (playwright-core).
export default defineConfig({
  test: {
    include: ['e2e/**/*.browser.test.{js,mjs}'],
    // The web interface is built once for the run, not once per file.
    globalSetup: ['e2e/preview/support/previewBuild.globalSetup.mjs'],
    environment: 'node',
    reporters: suiteReporters(),
    // Limits that only stop a test that would otherwise hang: generous for a
    // busy two-core machine.
    testTimeout: 120000,
    hookTimeout: 180000,
    expect: { poll: { timeout: 40000 } },
    fileParallelism: true,
    maxWorkers: 4,
  },
});
