import { defineConfig } from 'vitest/config';
import { suiteReporters } from '../../scripts/testing/skippedCases.mjs';

// Proof of the native minifiers with independent JS and CSS parsers; needs the
// built tool (FOLVAREN_MINIFY or build/bench/folvaren-minify).
export default defineConfig({
  test: {
    include: ['tests/js/**/*.test.mjs'],
    environment: 'node',
    reporters: suiteReporters(),
  },
});
