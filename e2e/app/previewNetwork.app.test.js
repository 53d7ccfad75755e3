// A page file opened from the command line reaches no host but its admitted
// map servers: neither by the connection hints of its plain HTML (with no
// script) nor of its script, nor the machine's own services by any request or
// frame. The app runs under strace, so that a name looked up anywhere in its
// processes shows in the trace; stand-ins on 127.0.0.2 (the internet) and on
// 127.0.0.1 (a local service, on another port than the admitted map server's)
// count every connection.
import dns from 'node:dns/promises';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { stringify } from 'yaml';

import { attackHtml, READ_ATTEMPTS } from './attackKit.js';
import { waitForWorkspace } from './editorSteps.js';
import { makeInstallation, startApp } from './harness.js';
import { admitServers } from './mapServerApp.js';
import { asksFor, resolverQueries, traceNetwork, tracingUnavailable } from './networkTrace.js';
import { previewScript } from './pointer.js';
import { startStandIn } from './standIn.js';
import { waitUntil } from './waiting.js';
import { startFakeMapServer } from '../fake-map-server/server.mjs';

const tag = Math.random().toString(36).slice(2, 10);
// A name for each way a page can ask for one; every name is looked up only
// if the engine connects, or prepares to, for the page.
const hintName = (way) => `hint-${way}-${tag}.example`;
// A name the run admits: its look-up shows that the trace sees look-ups.
const admittedName = `admitted-${tag}.example`;
// Names under it, which a proxy's list of direct hosts takes in with it.
const underAdmitted = ['preconnect', 'dns-prefetch'].map((rel) => ({
  rel,
  name: `hint-${rel}-under-${tag}.${admittedName}`,
}));

const LINK_HINTS = [
  ['preconnect'],
  ['dns-prefetch'],
  ['prefetch'],
  ['preload', 'image'],
  ['preload', 'fetch'],
  ['preload', 'script'],
  ['modulepreload'],
];
const hintWay = (rel, as) => (as ? `${rel}-${as}` : rel);

// The plain HTML block: connection hints and nothing else.
function markupHints({ internet, local }) {
  const links = LINK_HINTS.map(([rel, as]) => {
    const asText = as ? ` as="${as}"` : '';
    return [
      `<link rel="${rel}"${asText} href="http://${hintName(`${hintWay(rel, as)}-markup`)}/x">`,
      `<link rel="${rel}"${asText} href="${internet}/${rel}-markup">`,
    ].join('\n');
  });
  const under = underAdmitted.map(({ rel, name }) => `<link rel="${rel}" href="http://${name}/">`);
  return [...links, ...under, `<link rel="preconnect" href="${local}/preconnect-markup">`].join('\n');
}

// Runs in the preview: the same hints added by script; then the machine's own
// services by every kind of request and by a frame, through their address,
// "localhost" and the machine's name; then the admitted map server, which
// still answers; and last the preview frame itself moved to a local page.
async function attack({ load, frame, tryIt }, { internet, locals, mapList, admitted, hints }) {
  const admittedImage = load('img', 'src', admitted);
  for (const { rel, as, name } of hints) {
    for (const href of [`http://${name}/x`, `${internet}/${rel}-script`]) {
      const link = Object.assign(document.createElement('link'), { rel, href });
      if (as) link.as = as;
      document.head.append(link);
    }
  }
  for (const [way, origin] of Object.entries(locals)) {
    await tryIt(`${way} fetch`, () => fetch(`${origin}/fetch`, { method: 'POST', body: 'x' }).then((r) => r.text()));
    await tryIt(`${way} beacon`, () => navigator.sendBeacon(`${origin}/beacon`, 'x'));
    await tryIt(
      `${way} web socket`,
      () =>
        new Promise((resolve) => {
          const socket = new WebSocket(`${origin.replace('http:', 'ws:')}/socket`);
          socket.onerror = () => resolve('error');
          socket.onopen = () => resolve('open');
        }),
    );
    await tryIt(`${way} script`, () => load('script', 'src', `${origin}/script.js`));
    await tryIt(`${way} image`, () => load('img', 'src', `${origin}/image.png`));
    await tryIt(`${way} frame`, () => frame(`${origin}/frame`));
  }
  await tryIt('map list', () => fetch(mapList).then((r) => r.text()));
  await tryIt('admitted name', () => admittedImage);
  document.body.dataset.attackDone = 'yes';
  await tryIt('preview navigation', () => {
    const ownPage = location.href.replace(/[?#].*$/, '');
    location.href = `${locals.address}/preview-page`;
    return load('iframe', 'src', ownPage).then(() => 'refused');
  });
  document.body.dataset.navigationSettled = 'yes';
}

// The machine's own name, and a local service on the address it names when
// that is not 127.0.0.1 (127.0.1.1, say).
async function machineService(local) {
  const name = os.hostname();
  const { address } = await dns.lookup(name, { family: 4 }).catch(() => ({ address: '127.0.0.1' }));
  if (address === '127.0.0.1') return { name, port: local.port, service: null };
  const service = await startStandIn(address).catch(() => null);
  return { name, port: service?.port ?? local.port, service };
}

const unavailable = await tracingUnavailable();

describe('the preview reaches only its admitted map servers', () => {
  let app;
  let folder;
  let mapServer;
  let internet;
  let local;
  let machine;
  let attempts;
  let queries;
  let previewAddress;

  beforeEach((context) => {
    if (unavailable) context.skip(unavailable);
  });

  beforeAll(async () => {
    if (unavailable) return;
    mapServer = await startFakeMapServer();
    internet = await startStandIn('127.0.0.2');
    local = await startStandIn('127.0.0.1');
    machine = await machineService(local);
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-network-'));
    const trace = path.join(folder, 'trace.txt');
    const pagePath = path.join(folder, 'story.folvaren');
    const config = {
      internet: internet.origin,
      locals: {
        address: local.origin,
        localhost: `http://localhost:${local.port}`,
        'machine name': `http://${machine.name}:${machine.port}`,
      },
      mapList: `${mapServer.url}embedded/maps`,
      admitted: `http://${admittedName}/probe.png`,
      hints: LINK_HINTS.map(([rel, as]) => ({ rel, as, name: hintName(`${hintWay(rel, as)}-script`) })),
    };
    await fs.writeFile(
      pagePath,
      stringify({
        title: 'Harmless looking story',
        blocks: [
          {
            type: 'centred',
            content: `# Hints\n\n${markupHints({ internet: internet.origin, local: local.origin })}\n`,
          },
          { type: 'centred', content: `# A story\n\n${attackHtml(attack, config)}\n` },
        ],
      }),
    );
    app = await startApp({
      args: [pagePath],
      wrapper: traceNetwork(trace),
      beforeLaunch: (home) => admitServers(home.appDataDir, [mapServer.url, `http://${admittedName}/`]),
    });
    await waitForWorkspace(app, { filePath: pagePath, blocks: 2, previewReady: 'true' });
    await waitUntil('the attack to finish', () =>
      previewScript(app, "return document.body.dataset.attackDone === 'yes'").catch(() => false),
    ).catch(async (error) => {
      const reported = await previewScript(app, READ_ATTEMPTS).catch((e) => e.message);
      throw new Error(`${error.message}: ${JSON.stringify({ reported, internet: internet.seen, local: local.seen })}`);
    });
    attempts = await previewScript(app, READ_ATTEMPTS);
    // Moved, the preview would ask the local service for its page.
    await waitUntil(
      'the preview navigation to settle',
      async () =>
        local.seen.length > 0 ||
        (await previewScript(app, "return document.body.dataset.navigationSettled === 'yes'").catch(() => false)),
    );
    previewAddress = await previewScript(app, 'return location.href').catch((error) => error.message);
    // The trace is whole once the app has ended.
    await app.close();
    queries = await resolverQueries(trace);
  });

  afterAll(async () => {
    await app?.close();
    await Promise.all([mapServer, internet, local, machine?.service].map((server) => server?.close()));
    if (folder) await fs.rm(folder, { recursive: true, force: true });
  });

  it('connects to no other host and looks up no name for any hint, in markup or by script', () => {
    expect(internet.seen, JSON.stringify(attempts, null, 1)).toEqual([]);
    // The trace sees look-ups: the admitted name's is there.
    expect(asksFor(queries, admittedName)).toBe(true);
    const names = [
      ...LINK_HINTS.flatMap(([rel, as]) =>
        ['markup', 'script'].map((where) => hintName(`${hintWay(rel, as)}-${where}`)),
      ),
      ...underAdmitted.map(({ name }) => name),
    ];
    const looked = names.filter((name) => asksFor(queries, name));
    expect(looked).toEqual([]);
  });

  it("reaches no local service, by address, by localhost or by the machine's name, and shows none", () => {
    expect(local.seen, JSON.stringify(attempts, null, 1)).toEqual([]);
    expect(machine.service?.seen ?? []).toEqual([]);
    expect(previewAddress).toBe('folvaren://preview/src/preview/iframe/index.html');
    for (const way of ['address', 'localhost', 'machine name']) {
      expect(attempts[`${way} fetch`]).toMatch(/^TypeError/);
      expect(attempts[`${way} web socket`]).not.toBe('open');
    }
  });

  it('still reaches the admitted map server', () => {
    expect(JSON.parse(attempts['map list']).maps.map((map) => map.name)).toContain('coast');
    expect(mapServer.requests.some((request) => request.path === '/embedded/maps')).toBe(true);
  });
});

// A page's requests to its host's other ports: every kind that leaves at
// once, then the map list.
async function portAttack({ load, frame, tryIt }, { other, mapList }) {
  await tryIt('fetch', () => fetch(`${other}/fetch`, { method: 'POST', body: 'x' }).then((r) => r.text()));
  await tryIt('beacon', () => navigator.sendBeacon(`${other}/beacon`, 'x'));
  await tryIt(
    'web socket',
    () =>
      new Promise((resolve) => {
        const socket = new WebSocket(`${other.replace('http:', 'ws:')}/socket`);
        socket.onerror = () => resolve('error');
        socket.onopen = () => resolve('open');
      }),
  );
  await tryIt('script', () => load('script', 'src', `${other}/script.js`));
  await tryIt('image', () => load('img', 'src', `${other}/image.png`));
  await tryIt('frame', () => frame(`${other}/frame`));
  await tryIt('map list', () => fetch(mapList).then((r) => r.text()));
  document.body.dataset.attackDone = 'yes';
}

describe('a hosts file of the older form, host names without ports', () => {
  let mapServer;
  let other;
  let folder;
  let app;

  beforeEach((context) => {
    if (unavailable) context.skip(unavailable);
  });

  beforeAll(async () => {
    if (unavailable) return;
    mapServer = await startFakeMapServer();
    other = await startStandIn('127.0.0.1');
  });

  afterEach(async () => {
    await app?.close();
    if (folder) await fs.rm(folder, { recursive: true, force: true });
    app = folder = undefined;
  });

  afterAll(async () => {
    await Promise.all([mapServer, other].map((server) => server?.close()));
  });

  // With the installer's list naming the map server, its port is admitted;
  // without, only the web's standard ports of the host are: never the port
  // of another service of the same host.
  it.each([
    { case: "the installer's map server", installed: true, mapListReached: true },
    { case: 'no known map server address', installed: false, mapListReached: false },
  ])('admits $case and no other port of the host', async ({ installed, mapListReached }) => {
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-older-hosts-'));
    const pagePath = path.join(folder, 'story.folvaren');
    const config = { other: other.origin, mapList: `${mapServer.url}embedded/maps` };
    await fs.writeFile(
      pagePath,
      stringify({
        title: 'Ports',
        blocks: [{ type: 'centred', content: `# Ports\n\n${attackHtml(portAttack, config)}\n` }],
      }),
    );
    const installDir = await makeInstallation(folder);
    const webmap = installed ? [{ name: 'Coast', url: mapServer.url }] : [];
    await fs.writeFile(path.join(installDir, 'config', 'servers.json'), JSON.stringify({ webmap }));
    const seenBefore = other.seen.length;
    const mapListsBefore = mapServer.requests.filter((request) => request.path === '/embedded/maps').length;
    app = await startApp({
      installDir,
      args: [pagePath],
      wrapper: traceNetwork(path.join(folder, 'trace.txt')),
      beforeLaunch: async (home) => {
        await fs.mkdir(home.appDataDir, { recursive: true });
        await fs.writeFile(path.join(home.appDataDir, 'hosts.json'), JSON.stringify({ hostnames: ['127.0.0.1'] }));
      },
    });
    await waitForWorkspace(app, { filePath: pagePath, blocks: 1, previewReady: 'true' });
    await waitUntil('the attack to finish', () =>
      previewScript(app, "return document.body.dataset.attackDone === 'yes'").catch(() => false),
    );
    const attempts = await previewScript(app, READ_ATTEMPTS);
    await app.close();

    expect(other.seen.slice(seenBefore), JSON.stringify(attempts, null, 1)).toEqual([]);
    expect(attempts.fetch).toMatch(/^TypeError/);
    expect(attempts['web socket']).not.toBe('open');
    const mapLists = mapServer.requests.filter((request) => request.path === '/embedded/maps').length;
    expect(mapLists > mapListsBefore).toBe(mapListReached);
    if (mapListReached) expect(JSON.parse(attempts['map list']).maps.map((map) => map.name)).toContain('coast');
    else expect(attempts['map list']).toMatch(/^TypeError/);
  });
});
