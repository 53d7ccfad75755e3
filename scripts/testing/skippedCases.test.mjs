import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

const top = fileURLToPath(new URL('../..', import.meta.url));
const vitestCli = path.join(top, 'node_modules/vitest/vitest.mjs');
const fixtureConfig = 'scripts/testing/fixtures/vitest.skips.config.mjs';

describe('the list of skipped cases', () => {
  let folder;
  let listed;

  beforeAll(async () => {
    folder = await mkdtemp(path.join(os.tmpdir(), 'folvaren-skipped-'));
    const list = path.join(folder, 'skipped.txt');
    await promisify(execFile)(process.execPath, [vitestCli, 'run', '--config', fixtureConfig], {
      cwd: top,
      env: { ...process.env, FOLVAREN_SKIPPED_LIST: list },
    });
    listed = (await readFile(list, 'utf8')).split('\n').filter(Boolean);
  }, 120000); // starts a second vitest: generous for a busy two-core machine
  afterAll(() => rm(folder, { recursive: true, force: true }));

  it('names every skipped case of a run with its reason, and no case that ran', () => {
    const file = 'scripts/testing/fixtures/skips.fixture.mjs';
    expect(listed.sort()).toEqual(
      [
        `${file} > a suite > is marked skip: marked skip`,
        `${file} > a suite > is skipped by a condition: marked skip`,
        `${file} > a suite > is still to write: marked todo`,
        `${file} > a suite > skips itself: the fixture has no server`,
      ].sort(),
    );
  });
});
