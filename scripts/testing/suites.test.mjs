import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { globPattern } from './globPattern.mjs';
import unitConfig from '../../vitest.config.js';
import browserConfig from '../../e2e/vitest.browser.config.js';
import appConfig from '../../e2e/vitest.app.config.js';
import minifiedConfig from '../../tests/js/vitest.minified.config.js';

const top = fileURLToPath(new URL('../..', import.meta.url));

// The vitest configurations scripts/test-all runs, by the file they are in.
const SUITES = {
  'vitest.config.js': unitConfig,
  'e2e/vitest.browser.config.js': browserConfig,
  'e2e/vitest.app.config.js': appConfig,
  'tests/js/vitest.minified.config.js': minifiedConfig,
};

// The repository's files as paths from its top: committed or new, not
// ignored, and still there.
const files = execFileSync('git', ['ls-files', '--cached', '--others', '--exclude-standard'], {
  cwd: top,
  encoding: 'utf8',
})
  .split('\n')
  .filter((file) => file && existsSync(path.join(top, file)));

const TEST_FILE = /\.(test|spec)\.[cm]?[jt]sx?$/;

const patterns = Object.entries(SUITES).flatMap(([config, { test }]) =>
  test.include.map((pattern) => ({ config, pattern, matches: globPattern(pattern) })),
);

describe('the test suites', () => {
  it.each(patterns.map((entry) => [entry.pattern, entry.config, entry.matches]))(
    '%s in %s finds test files (a renamed folder must not drop a suite unseen)',
    (_pattern, _config, matches) => {
      expect(files.filter((file) => matches.test(file))).not.toEqual([]);
    },
  );

  it('run every test file of the repository', () => {
    const unrun = files.filter((file) => TEST_FILE.test(file) && !patterns.some(({ matches }) => matches.test(file)));
    expect(unrun).toEqual([]);
  });

  it('pass no run that finds no test files', () => {
    const passing = Object.entries(SUITES).filter(([, { test }]) => test.passWithNoTests);
    expect(passing.map(([config]) => config)).toEqual([]);
  });
});

describe('globPattern', () => {
  it.each([
    ['e2e/app/**/*.app.test.{js,mjs}', 'e2e/app/files.app.test.js', true],
    ['e2e/app/**/*.app.test.{js,mjs}', 'e2e/app/deeper/files.app.test.mjs', true],
    ['e2e/app/**/*.app.test.{js,mjs}', 'e2e/app/files.app.test.jsx', false],
    ['e2e/app/**/*.app.test.{js,mjs}', 'e2e/apps/files.app.test.js', false],
    ['e2e/app/**/*.app.test.{js,mjs}', 'e2e/app/files.browser.test.js', false],
    ['web/src/**/*.test.{js,jsx}', 'web/src/a.test.js', true],
    ['web/src/**/*.test.{js,jsx}', 'web/src/editor/a.b.test.jsx', true],
    ['web/src/**/*.test.{js,jsx}', 'web/srcx/a.test.js', false],
    ['web/src/**/*.test.{js,jsx}', 'web/src/a.testxjs', false],
    ['tests/js/*.test.mjs', 'tests/js/sub/a.test.mjs', false],
  ])('%s against %s: %s', (pattern, file, expected) => {
    expect(globPattern(pattern).test(file)).toBe(expected);
  });
});
