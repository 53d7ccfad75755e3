import { afterEach, beforeEach, vi } from 'vitest';

// Silences console warnings and errors for each test of the calling file and
// hands out the spies, so that tests can check what was logged.
export function spyOnConsole() {
  const spies = {};
  beforeEach(() => {
    spies.warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    spies.error = vi.spyOn(console, 'error').mockImplementation(() => {});
  });
  afterEach(() => vi.restoreAllMocks());
  return spies;
}
