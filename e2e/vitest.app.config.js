import { defineConfig } from 'vitest/config';

// The whole app under Xvfb, driven through WebKitWebDriver. One file at a time:
// each test starts its own app process and driver.
export default defineConfig({
  test: {
    include: ['e2e/app/**/*.app.test.{js,mjs}'],
    environment: 'node',
    testTimeout: 120000,
    hookTimeout: 120000,
    fileParallelism: false,
    // expect.poll stops a test that would otherwise hang; generous for a busy
    // two-core machine.
    expect: { poll: { timeout: 60000 } },
  },
});
