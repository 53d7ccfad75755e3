// The resident memory of a process and every process below it (the
// application with the web view's web and network processes), read from
// /proc, and a sampler that keeps the peak while something runs.
import fs from 'node:fs/promises';

// pid -> parent pid of every process now running.
async function parents() {
  const found = new Map();
  for (const name of await fs.readdir('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = await fs.readFile(`/proc/${name}/stat`, 'utf8');
      // The command name may hold spaces and parentheses: the fields follow its last ")".
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      found.set(Number(name), Number(fields[1]));
    } catch {
      // gone while listed
    }
  }
  return found;
}

async function residentBytes(pid) {
  try {
    const status = await fs.readFile(`/proc/${pid}/status`, 'utf8');
    const kb = /^VmRSS:\s+(\d+) kB/m.exec(status);
    return kb ? Number(kb[1]) * 1024 : 0;
  } catch {
    return 0;
  }
}

// The pids of `root` and all its descendants.
export async function processTree(root) {
  const byParent = new Map();
  for (const [pid, parent] of await parents()) {
    if (!byParent.has(parent)) byParent.set(parent, []);
    byParent.get(parent).push(pid);
  }
  const tree = [];
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    tree.push(pid);
    stack.push(...(byParent.get(pid) ?? []));
  }
  return tree;
}

async function commandName(pid) {
  try {
    return (await fs.readFile(`/proc/${pid}/comm`, 'utf8')).trim();
  } catch {
    return '?';
  }
}

// The resident memory of each process of the tree below `root`, by command
// name (names shared by several processes are summed), in bytes.
export async function treeResidentByName(root) {
  const pids = await processTree(root);
  const entries = await Promise.all(pids.map(async (pid) => [await commandName(pid), await residentBytes(pid)]));
  const byName = {};
  for (const [name, bytes] of entries) byName[name] = (byName[name] ?? 0) + bytes;
  return byName;
}

// The resident memory of the whole tree below `root`, in bytes.
export async function treeResidentBytes(root) {
  return Object.values(await treeResidentByName(root)).reduce((sum, bytes) => sum + bytes, 0);
}

// Samples the tree's memory every `intervalMs` until stopped; `onSample`
// sees each sample's total (to stop a run that goes past a ceiling). `peak`
// is the largest total, `peakByName` each process's own largest.
export function sampleTree(root, { intervalMs = 100, onSample = () => {} } = {}) {
  let peak = 0;
  const peakByName = {};
  let running = true;
  const done = (async () => {
    while (running) {
      const byName = await treeResidentByName(root);
      const bytes = Object.values(byName).reduce((sum, each) => sum + each, 0);
      peak = Math.max(peak, bytes);
      for (const [name, each] of Object.entries(byName)) peakByName[name] = Math.max(peakByName[name] ?? 0, each);
      onSample(bytes);
      await new Promise((resolve) => setTimeout(resolve, intervalMs));
    }
  })();
  return {
    get peak() {
      return peak;
    },
    get peakByName() {
      return peakByName;
    },
    async stop() {
      running = false;
      await done;
      return peak;
    },
  };
}
