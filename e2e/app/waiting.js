// Waiting in whole-app tests.
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `check` until it answers something truthy and returns that; throws
// naming `what` and the last answer when the time runs out. The limit only
// stops a test that would otherwise hang: it is generous for a busy two-core
// machine.
export async function waitUntil(what, check, timeoutMs = 60000, intervalMs = 100) {
  const deadline = Date.now() + timeoutMs;
  let last;
  while (Date.now() < deadline) {
    last = await check();
    if (last) return last;
    await sleep(intervalMs);
  }
  throw new Error(`Timed out waiting for ${what} (last: ${JSON.stringify(last)})`);
}
