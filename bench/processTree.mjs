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

const commandOf = (pid) =>
  fs.readFile(`/proc/${pid}/comm`, 'utf8').then(
    (name) => name.trim(),
    () => '?',
  );

// The resident memory of each process of the tree now, in bytes, by
// command name (processes of one name summed).
export async function treeRssByName(rootPid) {
  const byName = {};
  const pending = [rootPid];
  while (pending.length > 0) {
    const pid = pending.pop();
    const name = await commandOf(pid);
    byName[name] = (byName[name] ?? 0) + (await rssKb(pid)) * 1024;
    pending.push(...(await childrenOf(pid)));
  }
  return byName;
}

// The tree's resident memory now, in bytes.
export async function treeRss(rootPid) {
  return Object.values(await treeRssByName(rootPid)).reduce((sum, bytes) => sum + bytes, 0);
}

// Samples the tree every `intervalMs` until stop(), which resolves the
// highest figure seen (bytes); `peakByName` holds each process's own
// highest, and `onSample` sees each figure (to stop a run past a ceiling).
export function samplePeak(rootPid, intervalMs = 50, onSample = () => {}) {
  let peak = 0;
  const peakByName = {};
  let running = true;
  const sample = async () => {
    const byName = await treeRssByName(rootPid);
    const bytes = Object.values(byName).reduce((sum, each) => sum + each, 0);
    for (const [name, each] of Object.entries(byName)) peakByName[name] = Math.max(peakByName[name] ?? 0, each);
    peak = Math.max(peak, bytes);
    onSample(bytes);
  };
  const done = (async () => {
    while (running) {
      await sample();
      await new Promise((resolve) => setTimeout(resolve, intervalMs));
    }
    await sample();
    return peak;
  })();
  return {
    peakByName,
    stop() {
      running = false;
      return done;
    },
  };
}
