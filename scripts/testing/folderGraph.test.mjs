import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { describeCycle, ENTRIES, findCycle, folderGraph, relativeImportsOf } from './folderGraph.mjs';

const WEB_SRC = fileURLToPath(new URL('../../web/src', import.meta.url));

// A graph from edges written "from>to".
const graphOf = (...edges) => {
  const graph = new Map();
  for (const edge of edges) {
    const [from, to] = edge.split('>');
    graph.set(from, [...(graph.get(from) ?? []), to]);
  }
  return graph;
};

describe('the folder graph of web/src', () => {
  it('has no cycle: block types use the editor and the model, which know them only as handed in', () => {
    const graph = folderGraph(WEB_SRC);
    for (const folder of ['blocks', 'editor', 'model', 'platform', 'preview', 'shared', ENTRIES]) {
      expect(graph.has(folder), `no sources in ${folder}`).toBe(true);
    }
    const found = findCycle(graph);
    expect(found && describeCycle(graph, found)).toBeNull();
  });

  it('reads every kind of relative import, and no package', () => {
    const text = [
      "import { a } from './a.js';",
      'import {\n  b,\n  c,\n} from "../b/c.js";',
      "import './style.css?inline';",
      "export { d } from '../d.js';",
      "const e = lazyPart(() => import('../e/E.jsx'), 'E');",
      "/** @param {import('../../f.js').F} f */",
      "import React from 'react';",
      "import icon from '@mui/icons-material/Close';",
    ].join('\n');
    expect(relativeImportsOf(text)).toEqual([
      './a.js',
      '../b/c.js',
      './style.css',
      '../d.js',
      '../e/E.jsx',
      '../../f.js',
    ]);
  });

  it.each([
    ['a line', ['a>b', 'b>c'], null],
    ['two folders in a circle', ['b>a', 'a>b'], { cycle: ['a', 'b', 'a'], closing: ['b', 'a'] }],
    [
      'a circle through three, beside a line',
      ['a>x', 'editor>model', 'model>blocks', 'blocks>editor'],
      { cycle: ['blocks', 'editor', 'model', 'blocks'], closing: ['model', 'blocks'] },
    ],
    ['a diamond', ['a>b', 'a>c', 'b>d', 'c>d'], null],
  ])('finds the cycle of %s and the edge that closes it', (_name, edges, expected) => {
    expect(findCycle(graphOf(...edges))).toEqual(expected);
  });
});
