import { appendFileSync } from 'node:fs';
import path from 'node:path';

// Why a case that did not run was skipped: the note given to `skip(note)`,
// else what marked it.
export function skipReason(mode, note) {
  if (note) return note;
  if (mode === 'todo') return 'marked todo';
  if (mode === 'skip') return 'marked skip';
  return 'skipped while running, no reason given';
}

// One line per skipped case: "file > suite > case: reason".
export function skippedLines(testModules, root = process.cwd()) {
  const lines = [];
  for (const testModule of testModules) {
    const file = path.relative(root, testModule.moduleId);
    for (const testCase of testModule.children.allTests()) {
      const result = testCase.result();
      if (result.state !== 'skipped') continue;
      lines.push(`${file} > ${testCase.fullName}: ${skipReason(testCase.options.mode, result.note)}`);
    }
  }
  return lines;
}

// A vitest reporter that adds the run's skipped cases to `listFile`, so that
// scripts/test-all can name them all at the end of a run of every suite.
export class SkippedCasesReporter {
  /** @param {string} listFile */
  constructor(listFile) {
    this.listFile = listFile;
  }

  /** @param {ReadonlyArray<any>} testModules */
  onTestRunEnd(testModules) {
    const lines = skippedLines(testModules);
    if (lines.length > 0) appendFileSync(this.listFile, lines.map((line) => `${line}\n`).join(''));
  }
}

// The reporters of every vitest configuration: vitest's own, and the list of
// skipped cases when FOLVAREN_SKIPPED_LIST names its file (scripts/test-all
// sets it).
export function suiteReporters(listFile = process.env.FOLVAREN_SKIPPED_LIST) {
  return listFile ? ['default', new SkippedCasesReporter(listFile)] : ['default'];
}
