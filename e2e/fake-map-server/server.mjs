// A stand-in map server for browser tests, on 127.0.0.1 and a free port.
//   GET <server>/embedded/maps        the map list
//   GET <server>/embedded/map/<name>  an embed script (see embed-client.js)
// Map names select what the embed script does: "coast" and "hills" mount at
// once, "late" waits for FakeMapServer.mountLate(id) in the page, "broken"
// reports through the error callback; any other name answers 404. A test may
// give further list entries (extraMaps, each {name, centre, crs, behaviour}),
// also hostile ones whose name is not text; those with a text name and a
// behaviour serve an embed script too ("odd-layers" mounts as "normal" and
// adds layers whose names are not text; "slow-zoom" mounts as "normal" with
// zoom buttons whose animation outlasts a second).
// A test may also make the list a generated one, of any size, made as it is
// sent (answerMapList({entries, entryBytes}), see generatedList.mjs; its
// request's record holds `sent`, the promise of what was sent), and give it
// back its own list with answerMapList(null).
// The server records every request. Tests close it themselves; started from
// the command line (or with idleMs) it closes itself after idleMs without a
// request. A test's own server never does: on a busy machine a test may go
// longer than any fixed time without asking it, and then find it gone.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { olBundle } from './build-ol.mjs';
import { writeGeneratedList } from './generatedList.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
const EMBED_CLIENT = readFileSync(join(HERE, 'embed-client.js'), 'utf8');

export const MAPS = [
  { name: 'coast', centre: { x: 1000, y: 2000, resolution: 50 }, crs: 'EPSG:3857', behaviour: 'normal' },
  { name: 'hills', centre: { x: -5000, y: 7000, resolution: 20 }, crs: 'EPSG:3857', behaviour: 'normal' },
  { name: 'late', centre: { x: 0, y: 0, resolution: 100 }, crs: 'EPSG:3857', behaviour: 'late' },
  { name: 'broken', centre: { x: 0, y: 0, resolution: 100 }, crs: 'EPSG:3857', behaviour: 'broken' },
];

function embedScript(bundle, query, behaviour) {
  // The first script to arrive defines the library; later maps share it.
  return [
    'if (!window.ol) {',
    bundle,
    'window.ol = ol;',
    '}',
    `(${EMBED_CLIENT.trim()})(${JSON.stringify(query)}, ${JSON.stringify(behaviour)});`,
    '',
  ].join('\n');
}

function safeDecode(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return null;
  }
}

function head(res, status, type) {
  res.writeHead(status, {
    'Content-Type': type,
    'Access-Control-Allow-Origin': '*',
    'Cache-Control': 'no-store',
  });
}

function send(res, status, type, body) {
  head(res, status, type);
  res.end(body);
}

export async function startFakeMapServer({ idleMs = null, holdProcess = false, extraMaps = [] } = {}) {
  const bundle = await olBundle();
  const maps = [...MAPS, ...extraMaps];
  const requests = [];
  let idleTimer = null;
  let generated = null;

  const server = createServer((req, res) => {
    touch();
    const url = new URL(req.url, 'http://127.0.0.1');
    const query = Object.fromEntries(url.searchParams);
    const request = { method: req.method, path: url.pathname, query };
    requests.push(request);
    if (req.method !== 'GET') return send(res, 405, 'text/plain', 'method not allowed');
    if (/\/embedded\/maps\/?$/.test(url.pathname)) {
      if (generated) {
        head(res, 200, 'application/json');
        request.sent = writeGeneratedList(res, generated);
        return request.sent;
      }
      const list = maps.map(({ name, centre, crs }) => ({ name, centre, crs }));
      return send(res, 200, 'application/json', JSON.stringify({ maps: list }));
    }
    const m = /\/embedded\/map\/([^/]+)$/.exec(url.pathname);
    const map =
      m &&
      maps.find(
        (candidate) => typeof candidate.name === 'string' && candidate.behaviour && candidate.name === safeDecode(m[1]),
      );
    if (!map) return send(res, 404, 'text/plain', 'no such map');
    return send(res, 200, 'text/javascript', embedScript(bundle, { ...query, map: map.name }, map.behaviour));
  });

  function touch() {
    if (idleMs === null) return;
    if (idleTimer) clearTimeout(idleTimer);
    idleTimer = setTimeout(() => server.close(), idleMs);
    if (!holdProcess) idleTimer.unref();
  }

  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  if (!holdProcess) server.unref();
  touch();
  const { port } = server.address();
  const url = `http://127.0.0.1:${port}/`;

  return {
    url,
    requests,
    answerMapList(spec) {
      generated = spec;
    },
    embedRequests(name) {
      return requests.filter((r) => r.path.endsWith(`/embedded/map/${name}`));
    },
    close() {
      if (idleTimer) clearTimeout(idleTimer);
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  const server = await startFakeMapServer({ idleMs: Number(process.env.IDLE_MS) || 600000, holdProcess: true });
  console.log(server.url);
}
