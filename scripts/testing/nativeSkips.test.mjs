import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { nativeSkips } from './nativeSkips.mjs';

// A ctest JUnit report in the form ctest 3.25 writes it: GoogleTest cases
// that ran, failed or skipped themselves, a disabled test, a skip code.
const report = readFileSync(new URL('fixtures/ctest-junit.xml', import.meta.url), 'utf8');

describe('nativeSkips', () => {
  it('names each case that did not run with the reason it gave, and no case that ran', () => {
    expect(nativeSkips(report, '/top')).toEqual([
      { name: 'Disk.Full', reason: 'needs root to mount a tmpfs & a <64k> disk (tests/commands/files_test.cpp:125)' },
      { name: 'Disk.TwoLines', reason: 'first line second line (/elsewhere/b_test.cpp:7)' },
      { name: 'Disk.Silent', reason: 'no reason given (tests/c_test.cpp:3)' },
      { name: 'off', reason: 'disabled' },
      { name: 'code', reason: 'SKIP_RETURN_CODE=77' },
    ]);
  });

  it('finds nothing in an empty or missing report', () => {
    expect(nativeSkips('')).toEqual([]);
  });
});
