// The import graph between the top-level folders of web/src (blocks, editor,
// model, platform, preview, shared; the entries, the files directly in
// web/src, count as one more), read from the sources, and the cycles in it.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';

// The files directly in web/src: the programs' entries.
export const ENTRIES = '(entries)';

// Tests and their helpers may wire anything together: only the code that
// goes into the programs counts.
const TEST_CODE = /\.(test|testutil)\.[cm]?[jt]sx?$|(^|\/)testing\//;
const SOURCE = /\.(mjs|js|jsx|ts)$/;

// Every module a source text names by a relative path: static imports and
// re-exports, imports for their effect, dynamic imports and the type imports
// of JSDoc comments (the type check follows those too). A query such as
// "?raw" names the same file.
const RELATIVE_IMPORT = /(?:\bfrom\s*|\bimport\s*\(\s*|\bimport\s+)(['"`])(\.{1,2}\/[^'"`]+)\1/g;

export function relativeImportsOf(text) {
  return [...text.matchAll(RELATIVE_IMPORT)].map((match) => match[2].replace(/\?.*$/, ''));
}

function sourceFiles(folder, under = '') {
  return readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((entry) => {
    const relative = under ? `${under}/${entry.name}` : entry.name;
    if (entry.isDirectory()) return sourceFiles(folder, relative);
    return SOURCE.test(entry.name) && !TEST_CODE.test(relative) ? [relative] : [];
  });
}

// The top-level folder of a path relative to web/src, ENTRIES for a file
// directly in it, or null for a path outside it.
function folderOf(relative) {
  if (relative.startsWith('../') || path.isAbsolute(relative)) return null;
  const slash = relative.indexOf('/');
  return slash < 0 ? ENTRIES : relative.slice(0, slash);
}

// Map from folder to Map from the folder it imports to the imports that make
// the edge ([{file, specifier}], file relative to `root`). Imports within a
// folder and of files outside `root` are left out. `root` is web/src's path.
export function folderGraph(root) {
  const graph = new Map();
  for (const file of sourceFiles(root)) {
    const from = folderOf(file);
    if (!graph.has(from)) graph.set(from, new Map());
    for (const specifier of relativeImportsOf(readFileSync(path.join(root, file), 'utf8'))) {
      const target = path.posix.normalize(path.posix.join(path.posix.dirname(file), specifier));
      const to = folderOf(target);
      if (to === null || to === from) continue;
      const edges = graph.get(from);
      if (!edges.has(to)) edges.set(to, []);
      edges.get(to).push({ file, specifier });
    }
  }
  return graph;
}

// The first cycle of `graph` (a Map from node to the nodes it leads to: the
// keys of a Map, as folderGraph gives them, or a list), searched depth first
// in name order: {cycle: [a, ..., a], closing:
// [from, to]}, the edge that closes it the last one of the cycle; null when
// the graph has none.
export function findCycle(graph) {
  const done = new Set();
  const path = [];
  const onPath = new Set();
  const next = (node) => {
    const targets = graph.get(node) ?? [];
    return [...(targets instanceof Map ? targets.keys() : targets)].sort();
  };

  function visit(node) {
    path.push(node);
    onPath.add(node);
    for (const to of next(node)) {
      if (onPath.has(to)) return { cycle: [...path.slice(path.indexOf(to)), to], closing: [node, to] };
      if (done.has(to)) continue;
      const found = visit(to);
      if (found) return found;
    }
    path.pop();
    onPath.delete(node);
    done.add(node);
    return null;
  }

  for (const node of [...graph.keys()].sort()) {
    if (done.has(node)) continue;
    const found = visit(node);
    if (found) return found;
  }
  return null;
}

// A cycle of the folder graph told in words: the folders around it, the edge
// that closes it, and for each edge the first few imports that make it.
export function describeCycle(graph, { cycle, closing: [from, to] }) {
  const lines = [`the folders of web/src import each other in a circle: ${cycle.join(' -> ')}`];
  lines.push(`the edge ${from} -> ${to} closes it`);
  for (let i = 0; i + 1 < cycle.length; i += 1) {
    const imports = graph.get(cycle[i]).get(cycle[i + 1]);
    lines.push(`${cycle[i]} -> ${cycle[i + 1]}, ${imports.length} import(s):`);
    for (const { file, specifier } of imports.slice(0, 3)) lines.push(`  web/src/${file} imports ${specifier}`);
  }
  return lines.join('\n');
}
