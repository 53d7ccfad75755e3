import { defineConfig } from 'vitest/config';

// Logic tests: the document model, editor logic, template assembly.
export default defineConfig({
  test: {
    include: ['web/src/**/*.test.{js,jsx}', 'templates/**/*.test.{js,mjs}', 'scripts/**/*.test.mjs'],
    environment: 'node',
  },
});
