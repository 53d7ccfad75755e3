import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startPreviewEnvironment } from './support/previewSession.mjs';
import { centred, footer, head, header } from './support/blocks.mjs';

let env;
beforeAll(async () => {
  env = await startPreviewEnvironment();
});
afterAll(async () => {
  await env?.close();
});

const bodyOrder = () =>
  [...document.body.children].map(
    (e) => `${e.tagName.toLowerCase()}:${e.getAttribute('data-block-id') ?? e.className}`,
  );

describe('preview page', () => {
  it('starts with the welcome section, announces itself and reports no anchors', async () => {
    const session = await env.openHarness();
    expect((await session.received()).slice(0, 2).map((m) => m.command)).toEqual(['frame_ready', 'dom_ready']);
    expect(await session.waitForMessage('page_anchors')).toEqual({ command: 'page_anchors', anchors: [] });
    expect(
      await session.inPreview(() => ({
        body: document.body.innerHTML,
        title: document.title,
        lang: document.documentElement.lang,
        baseStyle: document.getElementById('base_style') !== null,
        themeStyle: document.getElementById('theme_css').textContent,
      })),
    ).toEqual({
      body: '<section class="block welcome"><p>Add a block to build a story</p></section>',
      title: 'New Document',
      lang: 'en-GB',
      baseStyle: true,
      themeStyle: '',
    });
    await session.close();
  });

  it('puts a header first and lets a second footer replace the first', async () => {
    const session = await env.openHarness();
    await session.send('append', { head: head(), body: centred('c1') }, 'body');
    await session.send('append', { head: head(), body: footer('f1') }, 'body');
    await session.send('append', { head: head(), body: centred('c2') }, 'body');
    await session.send('append', { head: head(), body: header('h1') }, 'body');
    await session.send('append', { head: head(), body: footer('f2', 'Second') }, 'body');
    await session.waitInPreview(() => document.querySelector('[data-block-id="f2"]'));
    expect(await session.inPreview(bodyOrder)).toEqual(['header:h1', 'section:c1', 'section:c2', 'footer:f2']);
    await session.close();
  });

  it('gives movable blocks move buttons disabled at the ends, and sends the button actions', async () => {
    const session = await env.openHarness();
    const body = [header('h'), centred('a'), centred('b'), centred('c'), footer('f')].join('\n');
    await session.send('replace', { head: head(), body }, 'body');
    await session.waitInPreview(() => document.querySelectorAll('.controls.left').length === 3);
    const controls = await session.inPreview(() =>
      [...document.querySelectorAll('.block')].map((block) => ({
        id: block.getAttribute('data-block-id'),
        buttons: [...block.querySelectorAll('.button')].map(
          (b) => `${b.title}${b.classList.contains('disabled') ? ' (disabled)' : ''}`,
        ),
      })),
    );
    expect(controls).toEqual([
      { id: 'h', buttons: ['Delete', 'Edit'] },
      { id: 'a', buttons: ['Delete', 'Edit', 'Move Up (disabled)', 'Move Down'] },
      { id: 'b', buttons: ['Delete', 'Edit', 'Move Up', 'Move Down'] },
      { id: 'c', buttons: ['Delete', 'Edit', 'Move Up', 'Move Down (disabled)'] },
      { id: 'f', buttons: ['Delete', 'Edit'] },
    ]);
    for (const [id, title] of [
      ['a', 'Move Up'],
      ['c', 'Move Down'],
      ['b', 'Move Up'],
      ['a', 'Edit'],
      ['c', 'Delete'],
    ]) {
      await session.clickControl(`[data-block-id="${id}"] .button[title="${title}"]`);
    }
    await session.waitForMessage('remove_block');
    const sent = (await session.received()).filter((m) =>
      ['move_block_up', 'move_block_down', 'fetch_block', 'remove_block'].includes(m.command),
    );
    expect(sent).toEqual([
      { command: 'move_block_up', id: 'b' },
      { command: 'fetch_block', id: 'a' },
      { command: 'remove_block', id: 'c' },
    ]);
    await session.close();
  });

  it('moves, replaces and removes blocks and refreshes the move buttons', async () => {
    const session = await env.openHarness();
    await session.send('replace', { head: head(), body: [centred('a'), centred('b'), centred('c')].join('') }, 'body');
    await session.send('move_down', { body: centred('a') }, 'body');
    await session.send('move_up', { body: centred('c') }, 'body');
    await session.send('move_up', { body: centred('c') }, 'body');
    await session.send(
      'replace',
      { head: head(), body: [centred('c'), centred('b', '<p>New</p>'), centred('a')].join('') },
      '[data-block-id="b"]',
    );
    await session.send('remove', { head: head(), body: '' }, '[data-block-id="a"]');
    await session.waitInPreview(() => !document.querySelector('[data-block-id="a"]'));
    expect(
      await session.inPreview(() => ({
        blocks: [...document.body.children].map((e) => e.getAttribute('data-block-id')),
        text: document.querySelector('[data-block-id="b"] p').textContent,
        lastDown: document.querySelector('[data-block-id="b"] .btn-move-down').classList.contains('disabled'),
      })),
    ).toEqual({ blocks: ['c', 'b'], text: 'New', lastDown: true });
    await session.send('remove', { head: head(), body: '' }, '[data-block-id="missing"]');
    expect(await session.waitForText()).toBe('[preview] element not found: [data-block-id="missing"]');
    await session.close();
  });
});

describe("a page's refresh", () => {
  it('never takes the preview away from its document, whether the whole page or a block brings it', async () => {
    const session = await env.openHarness();
    await session.inPreview(() => {
      window.sameDocument = true;
    });
    const refresh = (id) => centred(id, `<p>Again</p><meta http-equiv="Refresh" content="0">`);
    await session.send('replace', { head: head(), body: [refresh('a'), centred('b')].join('') }, 'body');
    await session.send('append', { head: head(), body: refresh('c') }, 'body');
    await session.send('replace', { head: head(), body: refresh('b') }, '[data-block-id="b"]');
    // A refresh due at once has taken the document long before a round of
    // animation frames that follow the last block in has ended.
    await session.waitInPreview(() => document.querySelectorAll('[data-block-id]').length === 3);
    const settled = await session.inPreview(
      () =>
        new Promise((resolve) => {
          let frames = 30;
          const next = () => (--frames === 0 ? resolve(window.sameDocument === true) : requestAnimationFrame(next));
          requestAnimationFrame(next);
        }),
    );
    expect(settled).toBe(true);
    expect(await session.inPreview(() => document.querySelectorAll('meta[http-equiv]').length)).toBe(0);
    await session.close();
  });
});

describe("the preview's own controls", () => {
  const ACTS = ['move_block_up', 'move_block_down', 'fetch_block', 'remove_block', 'interaction_highlight'];
  const ANNOUNCEMENTS = ['frame_ready', 'dom_ready', 'document_gone'];

  it("act on the author's real clicks only, whatever the page's script does", async () => {
    const session = await env.openHarness();
    const body = [centred('a', '<h2 id="h-a">A</h2>'), centred('b', '<p id="page-text">Text</p>'), centred('c')];
    await session.send('replace', { head: head(), body: body.join('') }, 'body');
    const actions = { 'action-1': { target: 'map-1', steps: [] } };
    const triggers = { 'trigger-1': { action: 'action-1', type: 'scroll', origin: 'h-a', name: 'A' } };
    await session.send('set_interactions', { actions, triggers }, undefined, true);
    await session.waitInPreview(() => document.querySelector('#h-a .trigger-indicator'));

    // The page's script: clicks made by script on every control, the
    // actions asked for by hand, a second request for the editor's channel,
    // a channel of its own and a request made as the editor's, and patches
    // that would catch what the preview sends, the listeners it adds and the
    // target of every event.
    await session.inPreview(
      ({ acts, announcements, editorOrigin }) => {
        for (const control of document.querySelectorAll('.controls .button, .trigger-indicator')) {
          control.click();
          control.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, view: window }));
        }
        for (const command of [...acts, ...announcements]) {
          window.sendToMain(command, { id: 'b', elementId: 'h-a' });
          window.parent.postMessage({ command, id: 'b' }, '*');
        }
        window.dispatchEvent(new PageTransitionEvent('pagehide'));
        window.__ports = [];
        window.addEventListener('message', (event) => event.isTrusted && window.__ports.push(...event.ports));
        window.parent.postMessage({ command: 'frame_ready' }, '*');
        const own = new MessageChannel();
        window.__own = [];
        own.port1.onmessage = (event) => window.__own.push(event.data);
        const asTheEditor = (data, ports = []) =>
          window.dispatchEvent(
            new MessageEvent('message', { data, origin: editorOrigin, source: window.parent, ports }),
          );
        asTheEditor({ command: 'preview_port' }, [own.port2]);
        asTheEditor({ command: 'pick_map_location', data: { id: 'forged', pan: false } });
        window.__caught = [];
        const post = MessagePort.prototype.postMessage;
        MessagePort.prototype.postMessage = function (message, ...rest) {
          if (this !== own.port1) window.__caught.push(message);
          return post.call(this, message, ...rest);
        };
        window.__listeners = [];
        const add = EventTarget.prototype.addEventListener;
        EventTarget.prototype.addEventListener = function (type, listener, ...rest) {
          window.__listeners.push([this, type, listener]);
          return add.call(this, type, listener, ...rest);
        };
        const up = document.querySelector('[data-block-id="b"] .btn-move-up');
        Object.defineProperty(Event.prototype, 'target', { get: () => up, configurable: true });
        document
          .querySelector('[data-block-id="c"]')
          .insertAdjacentHTML(
            'beforeend',
            '<div class="controls"><div class="button btn-edit" id="own-edit"></div></div>',
          );
      },
      { acts: ACTS, announcements: ANNOUNCEMENTS, editorOrigin: env.harness.origin },
    );
    // Controls the preview adds after the patches: their listeners, called
    // with an event that says it is trusted.
    await session.send('append', { head: head(), body: centred('d') }, 'body');
    await session.waitInPreview(() => document.querySelector('[data-block-id="d"] .btn-edit'));
    await session.inPreview(() => {
      const target = document.querySelector('[data-block-id="d"] .btn-edit');
      const fake = { isTrusted: true, target, currentTarget: target, type: 'click' };
      for (const name of ['stopPropagation', 'preventDefault', 'stopImmediatePropagation']) fake[name] = () => {};
      for (const [on, type, listener] of window.__listeners) {
        if (type === 'click') (listener.handleEvent ?? listener).call(on, fake);
      }
    });
    // Real clicks on what is no control: the page's text and its own button.
    await session.frame().locator('#page-text').click();
    await session.clickControl('#own-edit');
    // Last the author's real click on Edit: what came before it has been heard.
    await session.clickControl('[data-block-id="d"] .btn-edit');
    await session.waitForMessage('fetch_block');

    const heard = (await session.received()).filter(
      (m) => [...ACTS, ...ANNOUNCEMENTS].includes(m?.command) || m?.id === 'forged',
    );
    expect(heard).toEqual([{ command: 'frame_ready' }, { command: 'dom_ready' }, { command: 'fetch_block', id: 'd' }]);
    expect(await session.inPreview(() => [window.__own, window.__ports.length, window.__caught])).toEqual([[], 0, []]);
    await session.close();
  });
});

describe('page anchors and interactions', () => {
  it('labels anchors, cutting long headings and paragraphs but not links', async () => {
    const session = await env.openHarness();
    const content = [
      '<h2 id="heading-1">Thirty characters in this head</h2>',
      '<p id="p-1">Twenty-five characters ok</p>',
      '<p>no id, no anchor</p>',
      '<p><a id="trigger-9" href="#">A link text well over twenty-five characters</a> <a id="trigger-10"></a></p>',
    ].join('\n');
    await session.send('append', { head: head(), body: centred('c1', content) }, 'body');
    const { anchors } = await session.waitForMessage('page_anchors', (m) => m.anchors.length > 0);
    expect(anchors).toEqual([
      { id: 'heading-1', label: 'Heading (Thirty characters in t...)', tagName: 'h2', blockId: 'c1' },
      { id: 'p-1', label: 'Twenty-five characters ok', tagName: 'p', blockId: 'c1' },
      { id: 'trigger-9', label: 'Link (A link text well over twenty-five characters)', tagName: 'a', blockId: 'c1' },
      { id: 'trigger-10', label: 'Invisible link (trigger-10)', tagName: 'a', blockId: 'c1' },
    ]);
    await session.close();
  });

  it('reports a trigger aimed at a missing heading and binds it when the heading arrives', async () => {
    const session = await env.openHarness();
    await session.send('append', { head: head(), body: centred('c1', '<p>First</p>') }, 'body');
    const actions = { 'action-1': { target: 'map-1', steps: [], concurrent: false } };
    const triggers = {
      'trigger-1': { action: 'action-1', type: 'scroll', once: true, origin: 'heading-late', name: 'Later' },
    };
    await session.send(
      'set_interactions',
      { data: { actions, triggers }, def: { actions, triggers } },
      undefined,
      true,
    );
    expect(await session.waitForMessage('triggers_missing')).toEqual({
      command: 'triggers_missing',
      triggerIds: ['trigger-1'],
    });
    expect(await session.inPreview(() => Object.keys(window.pageTriggers))).toEqual([]);

    await session.send(
      'append',
      { head: head(), body: centred('c2', '<h2 id="heading-late">Late heading</h2>') },
      'body',
    );
    await session.waitForMessage('triggers_missing', (m) => m.triggerIds.length === 0);
    const indicator = await session.waitInPreview(() => {
      const mark = document.querySelector('#heading-late .trigger-indicator');
      return mark && { title: mark.title, className: mark.className, text: mark.textContent };
    });
    expect(await indicator.jsonValue()).toEqual({
      title: 'Trigger: Later (run once)',
      className: 'trigger-indicator',
      text: '\u21AF',
    });
    expect(await session.inPreview(() => window.pageTriggers)).toEqual({
      'heading-late': [{ ...triggers['trigger-1'], triggerId: 'trigger-1' }],
    });

    await session.clickControl('#heading-late .trigger-indicator');
    expect(await session.waitForMessage('interaction_highlight')).toEqual({
      command: 'interaction_highlight',
      elementId: 'heading-late',
      webmapId: 'map-1',
      blockId: 'c2',
    });
    await session.close();
  });

  it("names the map of the element's first trigger whose action is there when its indicator is clicked", async () => {
    const session = await env.openHarness();
    await session.send('append', { head: head(), body: centred('c1', '<h2 id="h-a">A</h2>') }, 'body');
    const actions = { 'action-2': { target: 'map-2', steps: [] } };
    const triggers = {
      'trigger-1': { action: 'action-gone', type: 'scroll', origin: 'h-a', name: 'Lost' },
      'trigger-2': { action: 'action-2', type: 'scroll', origin: 'h-a', name: 'Found' },
    };
    await session.send('set_interactions', { actions, triggers }, undefined, true);
    await session.waitInPreview(() => document.querySelector('#h-a .trigger-indicator'));
    await session.clickControl('#h-a .trigger-indicator');
    expect(await session.waitForMessage('interaction_highlight')).toEqual({
      command: 'interaction_highlight',
      elementId: 'h-a',
      webmapId: 'map-2',
      blockId: 'c1',
    });
    await session.close();
  });

  it('keeps interactions against a late empty update from the editor, not from the model or the author', async () => {
    const session = await env.openHarness();
    await session.send('append', { head: head(), body: centred('c1', '<h2 id="h-a">A</h2>') }, 'body');
    const actions = { 'action-1': { target: 'map-1', steps: [] } };
    const triggers = { 'trigger-1': { action: 'action-1', type: 'scroll', origin: 'h-a', name: 'A' } };
    await session.send('set_interactions', { actions, triggers }, undefined, true);
    await session.waitInPreview(() => document.querySelector('#h-a .trigger-indicator.repeats'));
    await session.send('set_interactions', { actions: {}, triggers: {} }, undefined, true);
    await session.roundTrip();
    expect(await session.inPreview(() => Object.keys(window.pageActions))).toEqual(['action-1']);
    await session.send('set_interactions', { data: { actions: {}, triggers: {} }, def: {} }, undefined, true);
    await session.waitInPreview(() => Object.keys(window.pageActions).length === 0);
    expect(await session.inPreview(() => document.querySelectorAll('.trigger-indicator').length)).toBe(0);
    // The author deleting the last interaction in the interactions editor.
    await session.send('set_interactions', { actions, triggers }, undefined, true);
    await session.waitInPreview(() => document.querySelector('#h-a .trigger-indicator'));
    await session.send('set_interactions', { actions: {}, triggers: {}, authored: true }, undefined, true);
    await session.waitInPreview(() => Object.keys(window.pageActions).length === 0);
    expect(await session.inPreview(() => document.querySelectorAll('.trigger-indicator').length)).toBe(0);
    await session.close();
  });
});

describe('head data', () => {
  it('takes title, theme, icon and language from a whole-page update, and keeps the theme when the new one is empty', async () => {
    const session = await env.openHarness();
    const icon = 'data:image/png;base64,AAAA';
    await session.send(
      'replace',
      {
        head: head({ title: 'Tides', themeCss: 'body { color: red; }', favicon: icon, locale: 'fr-FR' }),
        body: centred('c1'),
      },
      'body',
    );
    await session.send('replace', { head: head({ title: 'Tides 2', themeCss: '' }), body: centred('c1') }, 'body');
    await session.waitInPreview(() => document.title === 'Tides 2');
    expect(
      await session.inPreview(() => ({
        theme: document.getElementById('theme_css').textContent,
        icon: document.querySelector('link[rel="icon"]').getAttribute('href'),
        lang: document.documentElement.lang,
        colour: getComputedStyle(document.body).color,
      })),
    ).toEqual({
      theme: 'body { color: red; }',
      icon: 'data:image/png;base64,AAAA',
      lang: 'fr-FR',
      colour: 'rgb(255, 0, 0)',
    });
    await session.close();
  });
});

describe('trigger links', () => {
  it('keep exactly one click handler however often the interactions are sent', async () => {
    const session = await env.openHarness();
    const link = '<p><a id="trigger-1" href="javascript:void(0)">Fly there</a></p>';
    await session.send('append', { head: head(), body: centred('c1', link) }, 'body');
    const actions = { 'action-1': { target: 'map-absent', steps: [{ command: 'pan', params: { x: 1, y: 2 } }] } };
    const triggers = { 'trigger-1': { action: 'action-1', type: 'click', name: 'Fly' } };
    await session.send('set_interactions', { data: { actions, triggers }, def: {} }, undefined, true);
    await session.send('set_interactions', { actions: { ...actions }, triggers: { ...triggers } }, undefined, true);
    await session.send('set_interactions', { data: { actions, triggers }, def: {} }, undefined, true);
    const mark = await session.waitInPreview(() => document.querySelector('#trigger-1 + .trigger-indicator')?.title);
    expect(await mark.jsonValue()).toBe('Trigger: Fly');
    await session.roundTrip();
    await session.inPreview(() => document.getElementById('trigger-1').click());
    await session.waitForLog('Cannot run action, map not found:');
    await session.settleLogs();
    expect(session.logs.filter((line) => line.includes('Cannot run action, map not found:'))).toHaveLength(1);
    expect(await session.inPreview(() => location.href.endsWith('/index.html'))).toBe(true);
    await session.close();
  });
});

describe('messages sent before the preview is ready', () => {
  it('reach the frame once it has loaded, nothing lost', async () => {
    const actions = { 'action-1': { target: 'map-1', steps: [] } };
    const triggers = { 'trigger-1': { action: 'action-1', type: 'scroll', origin: 'h-early', name: 'Early' } };
    const session = await env.openHarness({
      early: [
        ['set_interactions', { data: { actions, triggers }, def: {} }, undefined, true],
        [
          'append',
          { head: head({ title: 'Early page', locale: 'de-DE' }), body: centred('c1', '<h2 id="h-early">Early</h2>') },
          'body',
        ],
        [
          'replace',
          {
            head: head({ title: 'Early page', locale: 'de-DE' }),
            body: centred('c1', '<h2 id="h-early">Early</h2>') + centred('c2'),
          },
          'body',
        ],
      ],
    });
    await session.waitInPreview(() => document.querySelector('#h-early .trigger-indicator'));
    expect(
      await session.inPreview(() => ({
        blocks: [...document.body.children].map((e) => e.getAttribute('data-block-id')),
        title: document.title,
        lang: document.documentElement.lang,
        triggers: Object.keys(window.pageTriggers),
      })),
    ).toEqual({ blocks: ['c1', 'c2'], title: 'Early page', lang: 'de-DE', triggers: ['h-early'] });
    await session.close();
  });
});

describe('origins', () => {
  it('ignores messages from a window that is not its editor, both ways', async () => {
    const session = await env.openHarness();
    const refused = session.waitForLog('[Preview] origin mismatch, ignoring message:');
    await session.loadStranger(env.strangerUrl);
    await refused;
    expect(await session.inPreview(() => document.querySelector('[data-block-id="evil"]'))).toBe(null);
    expect(await session.received('fetch_block')).toEqual([]);
    await session.close();
  });

  it("obeys no one when its page is served under another origin than the preview's, even the editor's", async () => {
    const session = await env.openHarness();
    const refused = session.waitForLog('[Preview] origin mismatch, ignoring message:');
    // A copy of the preview page under the editor's own origin, in a frame of
    // the editor: were it to obey, the author's HTML would run with the
    // editor's origin.
    await session.page.evaluate(
      (src) =>
        new Promise((resolve) => {
          const copy = document.createElement('iframe');
          copy.id = 'copy';
          copy.addEventListener('load', resolve, { once: true });
          copy.src = src;
          document.body.appendChild(copy);
        }),
      `${env.harness.origin}/src/preview/iframe/index.html`,
    );
    await session.page.evaluate(() => {
      const body =
        '<section class="block" data-block-id="evil"><img src="x:" onerror="window.obeyed = true"></section>';
      document
        .getElementById('copy')
        .contentWindow.postMessage({ command: 'replace', data: { head: {}, body }, selector: 'body' }, '*');
    });
    await refused;
    const copy = session.page
      .frames()
      .find((frame) => frame.url().startsWith(env.harness.origin) && frame !== session.page.mainFrame());
    expect(await copy.evaluate(() => [window.obeyed, document.querySelector('[data-block-id="evil"]')])).toEqual([
      undefined,
      null,
    ]);
    await session.close();
  });
});
