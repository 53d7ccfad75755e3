import { defineConfig } from 'vitest/config';
import { plainIcons } from './web/build/plainIcons.js';
import { suiteReporters } from './scripts/testing/skippedCases.mjs';

// Logic tests: the document model, editor logic, template assembly.
export default defineConfig({
  plugins: [plainIcons()],
  test: {
    include: ['web/src/**/*.test.{js,jsx}', 'templates/**/*.test.{js,mjs}', 'scripts/**/*.test.mjs'],
    environment: 'node',
    reporters: suiteReporters(),
    // Editor tests render React in jsdom; on a small or busy machine a render
    // can take seconds, which is no fault of the code under test.
    testTimeout: 30000,
    hookTimeout: 30000,
  },
});
