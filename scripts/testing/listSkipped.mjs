// Prints every case a run of scripts/test-all skipped, with why: the native
// cases from ctest's JUnit report, the JavaScript ones from the list the
// vitest runs wrote (skippedCases.mjs).
// Usage: node scripts/testing/listSkipped.mjs NATIVE_JUNIT_FILE VITEST_LIST_FILE
import { existsSync, readFileSync } from 'node:fs';
import { nativeSkips } from './nativeSkips.mjs';

const [junitFile, vitestList] = process.argv.slice(2);
const read = (file) => (file && existsSync(file) ? readFileSync(file, 'utf8') : '');

// A case run by two suites (the published-page browser tests run again on
// minified pages) is named once.
const lines = [
  ...new Set([
    ...nativeSkips(read(junitFile)).map(({ name, reason }) => `native ${name}: ${reason}`),
    ...read(vitestList).split('\n').filter(Boolean),
  ]),
];
if (lines.length === 0) {
  console.log('=== skipped cases: none');
} else {
  console.log(`=== skipped cases: ${lines.length}`);
  for (const line of lines) console.log(`  ${line}`);
}
