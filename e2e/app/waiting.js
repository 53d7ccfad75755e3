// Waiting in whole-app tests.
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `check` until it answers something truthy and returns that; throws
// naming `what` and the last answer when the time runs out. A check that
// fails counts as "not yet": a page that is reloading, for one, cannot run
// scripts until its new document is there. The limit only stops a test that
// would otherwise hang: it is generous for a busy two-core machine.
export async function waitUntil(what, check, timeoutMs = 60000, intervalMs = 100) {
  const deadline = Date.now() + timeoutMs;
  let last;
  let failure;
  while (Date.now() < deadline) {
    try {
      last = await check();
      failure = undefined;
      if (last) return last;
    } catch (error) {
      failure = error;
    }
    await sleep(intervalMs);
  }
  const reason = failure ? `failed: ${failure.message}` : `last: ${JSON.stringify(last)}`;
  throw new Error(`Timed out waiting for ${what} (${reason})`);
}
