import { defineConfig } from 'vitest/config';

// Published pages and the preview page in headless Chromium (playwright-core).
export default defineConfig({
  test: {
    include: ['e2e/**/*.browser.test.{js,mjs}'],
    environment: 'node',
    testTimeout: 60000,
    hookTimeout: 60000,
    fileParallelism: true,
    passWithNoTests: true,
    maxWorkers: 4,
  },
});
