// The resident memory of a process and all its descendants (the app, its
// web and network processes), read from /proc, and a sampler of its peak.
import fs from 'node:fs/promises';

async function childrenOf(pid) {
  const tasks = await fs.readdir(`/proc/${pid}/task`).catch(() => []);
  const lists = await Promise.all(
    tasks.map((task) => fs.readFile(`/proc/${pid}/task/${task}/children`, 'utf8').catch(() => '')),
  );
  return lists.flatMap((text) => text.split(/\s+/).filter(Boolean).map(Number));
}

async function rssKb(pid) {
  const status = await fs.readFile(`/proc/${pid}/status`, 'utf8').catch(() => '');
  return Number(/^VmRSS:\s+(\d+)/m.exec(status)?.[1] ?? 0);
}

// The tree's resident memory now, in bytes.
export async function treeRss(rootPid) {
  let total = 0;
  const pending = [rootPid];
  while (pending.length > 0) {
    const pid = pending.pop();
    total += await rssKb(pid);
    pending.push(...(await childrenOf(pid)));
  }
  return total * 1024;
}

// Samples the tree every `intervalMs` until stop(), which resolves the
// highest figure seen (bytes).
export function samplePeak(rootPid, intervalMs = 50) {
  let peak = 0;
  let running = true;
  const done = (async () => {
    while (running) {
      peak = Math.max(peak, await treeRss(rootPid));
      await new Promise((resolve) => setTimeout(resolve, intervalMs));
    }
    return Math.max(peak, await treeRss(rootPid));
  })();
  return {
    stop() {
      running = false;
      return done;
    },
  };
}
