// The page-side bridge and its relay, run in a fresh jsdom window per case.
// In the application the relay runs in a script world of its own and alone
// sees the native handler; here both share the window, and the handler is
// taken away from the page's view once the relay holds it.
import { readFileSync } from 'node:fs';

import { JSDOM } from 'jsdom';
import { describe, expect, it } from 'vitest';

const source = readFileSync(new URL('./ipc-user-script.js', import.meta.url), 'utf8');
const relaySource = readFileSync(new URL('./ipc-relay-script.js', import.meta.url), 'utf8');
const ORIGIN = 'folvaren://localhost';
const TOKEN = 'feedfacefeedfacefeedfacefeedface';
const EVENTS = { callEvent: 'folvaren-bridge-call', replyEvent: 'folvaren-bridge-reply' };

function boot({ origin = ORIGIN, replaceDialogs = true, openLinks = true, relay = true, reply } = {}) {
  const dom = new JSDOM('<!doctype html><body></body>', {
    url: 'http://localhost/index.html',
    runScripts: 'outside-only',
  });
  const { window } = dom;
  const sent = [];
  window.webkit = {
    messageHandlers: {
      ipc: {
        postMessage(text) {
          const message = JSON.parse(text);
          sent.push(message);
          return Promise.resolve(reply ? reply(message) : { ok: true, value: null });
        },
      },
    },
  };
  // jsdom cannot load a custom scheme; the origin check reads location.origin.
  const armedOrigin = origin === ORIGIN ? window.location.origin : origin;
  if (relay) {
    window.eval(
      relaySource.replace(
        '__FOLVAREN_RELAY_CONFIG__',
        JSON.stringify({ token: TOKEN, origin: armedOrigin, ...EVENTS }),
      ),
    );
  }
  delete window.webkit;
  const config = { origin: armedOrigin, replaceDialogs, openLinks, ...EVENTS };
  window.eval(source.replace('__FOLVAREN_BRIDGE_CONFIG__', JSON.stringify(config)));
  return { window, sent };
}

describe('page-side bridge', () => {
  it('arms only in a top frame of its own origin', () => {
    expect(boot().window.__FOLVAREN_IPC__).toBeTypeOf('object');
    expect(boot({ origin: 'folvaren://preview' }).window.__FOLVAREN_IPC__).toBeUndefined();
  });

  it('is frozen and cannot be replaced', () => {
    const { window } = boot();
    const ipc = window.__FOLVAREN_IPC__;
    expect(Object.isFrozen(ipc)).toBe(true);
    expect(() => {
      window.__FOLVAREN_IPC__ = {};
    }).toThrow();
    expect(window.__FOLVAREN_IPC__).toBe(ipc);
    expect(Object.keys(ipc).sort()).toEqual(['invoke', 'listen']);
    expect(JSON.stringify(ipc)).not.toContain(TOKEN);
  });

  it('sends the token with every call and settles with the reply', async () => {
    const { window, sent } = boot({
      reply: (m) =>
        m.cmd === 'load_config' ? { ok: true, value: { a: 1 } } : { ok: false, error: `Command ${m.cmd} not found` },
    });
    await expect(window.__FOLVAREN_IPC__.invoke('load_config')).resolves.toEqual({ a: 1 });
    await expect(window.__FOLVAREN_IPC__.invoke('nope', { x: 1 })).rejects.toBe('Command nope not found');
    expect(sent).toEqual([
      { token: TOKEN, cmd: 'load_config', args: {} },
      { token: TOKEN, cmd: 'nope', args: { x: 1 } },
    ]);
  });

  it('hands texts back unchanged, and other answers as the native side gave them', async () => {
    const big = 'Q'.repeat(100000) + '\n{"ok":false}';
    const { window } = boot({
      reply: (m) =>
        m.cmd === 'open_file_b64'
          ? { ok: true, value: big }
          : m.cmd === 'list_directory'
            ? { ok: true, value: { '/a\nb': 3 } }
            : { ok: false, error: 'line one\nline two' },
    });
    await expect(window.__FOLVAREN_IPC__.invoke('open_file_b64', { filePath: '/x' })).resolves.toBe(big);
    await expect(window.__FOLVAREN_IPC__.invoke('list_directory', { path: '/' })).resolves.toEqual({ '/a\nb': 3 });
    await expect(window.__FOLVAREN_IPC__.invoke('open_file', {})).rejects.toBe('line one\nline two');
  });

  it('settles calls answered out of order with their own answers', async () => {
    let release;
    const gate = new Promise((resolve) => {
      release = resolve;
    });
    const { window } = boot({ reply: (m) => (m.cmd === 'slow' ? gate : { ok: true, value: m.cmd }) });
    const slow = window.__FOLVAREN_IPC__.invoke('slow');
    await expect(window.__FOLVAREN_IPC__.invoke('fast')).resolves.toBe('fast');
    release({ ok: true, value: 'slow' });
    await expect(slow).resolves.toBe('slow');
  });

  it('rejects at once when no relay takes the call', async () => {
    const { window } = boot({ relay: false });
    await expect(window.__FOLVAREN_IPC__.invoke('load_config')).rejects.toBe('no answer from the native side');
  });

  it('sends typed arrays as a bytes payload', async () => {
    const { window, sent } = boot();
    await window.__FOLVAREN_IPC__.invoke('open_file', new window.Uint8Array([1, 2, 3]));
    expect(sent[0]).toEqual({ token: TOKEN, cmd: 'open_file', bytes: 'AQID' });
  });

  it('rejects with a plain string when the arguments cannot be sent', async () => {
    const { window } = boot();
    const cyclic = {};
    cyclic.self = cyclic;
    const failure = await window.__FOLVAREN_IPC__.invoke('save_def', cyclic).catch((e) => e);
    expect(typeof failure).toBe('string');
  });

  it('delivers events to listeners until they unlisten', () => {
    const { window } = boot();
    const seen = [];
    const unlisten = window.__FOLVAREN_IPC__.listen('app-exit-requested', (e) => seen.push(e));
    window.__FOLVAREN_DISPATCH__('app-exit-requested', null);
    window.__FOLVAREN_DISPATCH__('other', 1);
    unlisten();
    window.__FOLVAREN_DISPATCH__('app-exit-requested', null);
    expect(seen).toEqual([{ event: 'app-exit-requested', payload: null }]);
  });

  it('replaces alert and confirm with the native dialogs', async () => {
    const { window, sent } = boot({
      reply: (m) => ({ ok: true, value: m.cmd === 'shell.dialog.confirm' ? true : null }),
    });
    window.alert('Saved');
    await expect(window.confirm('Leave?')).resolves.toBe(true);
    expect(sent.map((m) => [m.cmd, m.args])).toEqual([
      ['shell.dialog.message', { message: 'Saved' }],
      ['shell.dialog.confirm', { message: 'Leave?' }],
    ]);
  });

  describe('link clicks', () => {
    const cases = [
      { name: 'target _blank, https', href: 'https://example.org/', target: '_blank', opened: true },
      { name: 'ctrl click, mailto', href: 'mailto:a@b.c', init: { ctrlKey: true }, opened: true },
      { name: 'shift click, tel', href: 'tel:+441234', init: { shiftKey: true }, opened: true },
      { name: 'plain click', href: 'https://example.org/', opened: false },
      { name: 'alt held', href: 'https://example.org/', target: '_blank', init: { altKey: true }, opened: false },
      { name: 'meta held', href: 'https://example.org/', target: '_blank', init: { metaKey: true }, opened: false },
      { name: 'middle button', href: 'https://example.org/', target: '_blank', init: { button: 1 }, opened: false },
      { name: 'other scheme', href: 'ftp://example.org/', target: '_blank', opened: false },
      {
        name: 'handled by the page',
        href: 'https://example.org/',
        target: '_blank',
        pagePrevents: true,
        opened: false,
      },
    ];
    for (const c of cases) {
      it(c.name, () => {
        const { window, sent } = boot();
        const link = window.document.createElement('a');
        link.href = c.href;
        if (c.target) link.target = c.target;
        const inner = window.document.createElement('span');
        link.appendChild(inner);
        window.document.body.appendChild(link);
        if (c.pagePrevents) link.addEventListener('click', (e) => e.preventDefault());
        const event = new window.MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ...c.init });
        inner.dispatchEvent(event);
        const opens = sent.filter((m) => m.cmd === 'shell.opener.open_url');
        expect(opens.length).toBe(c.opened ? 1 : 0);
        if (c.opened) {
          expect(event.defaultPrevented).toBe(true);
          expect(opens[0].args.url).toBe(new URL(c.href).href);
        }
      });
    }
  });
});
