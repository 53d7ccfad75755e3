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
    // Each block's buttons, shown as the pointer rests on it.
    for (const id of ['h', 'a', 'b', 'c', 'f']) await session.showButtons(`[data-block-id="${id}"]`);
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
      await session.clickControl(`[data-block-id="${id}"] .button[title="${title}"]`, `[data-block-id="${id}"]`);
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
    await session.showButtons('[data-block-id="b"]');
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

describe('a long page', () => {
  // 300 blocks of 2 KB of text each: well over what goes in at once.
  const longPage = (prefix, text = 'words '.repeat(340)) =>
    Array.from({ length: 300 }, (_, i) => centred(`${prefix}${i}`, `<p>${i} ${text}</p>`)).join('');
  const blockIds = () => [...document.body.children].map((e) => e.getAttribute('data-block-id'));

  it('goes in a piece at a time, the first at once, and the changes sent after it wait for the last', async () => {
    const session = await env.openHarness();
    // Each batch of blocks the preview puts in, as its document sees them.
    await session.inPreview(() => {
      window.batches = [];
      new MutationObserver((records) => {
        const added = records.flatMap((r) => [...r.addedNodes]).map((n) => n.getAttribute?.('data-block-id'));
        window.batches.push(added.filter(Boolean));
      }).observe(document.body, { childList: true });
    });
    await session.send('replace', { head: head(), body: longPage('a') }, 'body');
    await session.send('replace', { head: head(), body: centred('a299', '<p>Changed</p>') }, '[data-block-id="a299"]');
    await session.send('remove', { head: head(), body: '' }, '[data-block-id="a1"]');
    await session.send('move_up', { body: centred('a299') }, 'body');
    await session.roundTrip();
    const { batches, ids } = await session.inPreview(() => ({
      batches: window.batches.filter((batch) => batch.length > 0),
      ids: [...document.body.children].map((e) => e.getAttribute('data-block-id')),
    }));
    expect(batches.length).toBeGreaterThan(2);
    expect(batches[0][0]).toBe('a0');
    expect(batches[0]).not.toContain('a298');
    const expected = Array.from({ length: 300 }, (_, i) => `a${i}`).filter((id) => id !== 'a1');
    expected.splice(-2, 2, 'a299', 'a298');
    expect(ids).toEqual(expected);
    await session.close();
  });

  it('drops the pieces not in yet when another page comes, and keeps where the author had scrolled to', async () => {
    const session = await env.openHarness();
    await session.send('replace', { head: head(), body: longPage('a') }, 'body');
    await session.send('replace', { head: head(), body: [centred('b0'), centred('b1')].join('') }, 'body');
    await session.send('append', { head: head(), body: centred('b2') }, 'body');
    // Whatever the first page's pieces had left, none comes after the second page.
    await session.roundTrip();
    expect(await session.inPreview(blockIds)).toEqual(['b0', 'b1', 'b2']);

    await session.send('replace', { head: head(), body: longPage('c') }, 'body');
    await session.roundTrip();
    const before = await session.inPreview(() => {
      document.querySelector('[data-block-id="c200"]').scrollIntoView();
      return window.scrollY;
    });
    expect(before).toBeGreaterThan(0);
    await session.send('replace', { head: head(), body: longPage('c', 'other words '.repeat(170)) }, 'body');
    await session.roundTrip();
    expect(await session.inPreview(() => document.querySelector('[data-block-id="c299"] p').textContent)).toMatch(
      /other/,
    );
    expect(await session.inPreview(() => window.scrollY)).toBe(before);
    await session.close();
  });
});

describe('the same whole page again', () => {
  it('keeps the blocks shown and takes its head (a theme change), until a block has changed', async () => {
    const session = await env.openHarness();
    const body = [centred('a'), centred('b')].join('');
    const shown = () => ({
      ids: [...document.body.children].map((e) => e.getAttribute('data-block-id')),
      mark: document.querySelector('[data-block-id="a"]').dataset.mark ?? null,
      css: document.getElementById('theme_css').textContent,
    });
    await session.send('replace', { head: head(), body }, 'body');
    await session.roundTrip();
    await session.inPreview(() => {
      document.querySelector('[data-block-id="a"]').dataset.mark = 'kept';
    });
    await session.send('replace', { head: head({ themeCss: 'p { color: teal; }' }), body }, 'body');
    await session.roundTrip();
    expect(await session.inPreview(shown)).toEqual({ ids: ['a', 'b'], mark: 'kept', css: 'p { color: teal; }' });

    await session.send('remove', { head: head(), body: '' }, '[data-block-id="b"]');
    await session.send('replace', { head: head({ themeCss: 'p { color: teal; }' }), body }, 'body');
    await session.roundTrip();
    expect(await session.inPreview(shown)).toEqual({ ids: ['a', 'b'], mark: null, css: 'p { color: teal; }' });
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
    for (const id of ['a', 'b', 'c']) await session.showButtons(`[data-block-id="${id}"]`);

    // The page's script: clicks made by script on every control, the
    // actions asked for by hand, a second request for the editor's channel,
    // a channel of its own and a request made as the editor's, and patches
    // that would catch what the preview sends, the listeners it adds and the
    // target of every event.
    await session.inPreview(
      ({ acts, announcements, editorOrigin }) => {
        for (const control of document.querySelectorAll('.button, .trigger-indicator')) {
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
            '<div class="button btn-edit" id="own-edit" style="width: 24px; height: 23px"></div>',
          );
      },
      { acts: ACTS, announcements: ANNOUNCEMENTS, editorOrigin: env.harness.origin },
    );
    // Controls the preview adds after the patches: their listeners, called
    // with an event that says it is trusted.
    await session.send('append', { head: head(), body: centred('d') }, 'body');
    await session.showButtons('[data-block-id="d"]');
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

describe("the page's rules and the preview's controls", () => {
  const ACTS = ['move_block_up', 'move_block_down', 'fetch_block', 'remove_block', 'interaction_highlight'];
  const acts = async (session) => (await session.received()).filter((m) => ACTS.includes(m?.command));

  // Blocks a, b and c; a holds the page's style sheet, c a heading with a
  // trigger.
  async function styledPage(session, css) {
    const body = [
      centred('a', `<style>${css}</style><p id="text">Page text</p>`),
      centred('b', '<p>Second</p>'),
      centred('c', '<h2 id="h-c">Third</h2>'),
    ];
    await session.send('replace', { head: head(), body: body.join('') }, 'body');
    const actions = { 'action-1': { target: 'map-1', steps: [] } };
    const triggers = { 'trigger-1': { action: 'action-1', type: 'scroll', origin: 'h-c', name: 'C' } };
    await session.send('set_interactions', { actions, triggers }, undefined, true);
    await session.waitInPreview(() => document.querySelector('#h-c .trigger-indicator'));
  }

  // Where each control is drawn, relative to its block's border box (a
  // block has a 2 px border), and its size; the indicator relative to its
  // heading's text.
  const places = () => {
    const at = (element, from) => {
      const box = element.getBoundingClientRect();
      const origin = from.getBoundingClientRect();
      return [box.left - origin.left, box.top - origin.top, origin.right - box.right, box.width, box.height].map(
        Math.round,
      );
    };
    const block = document.querySelector('[data-block-id="b"]');
    const buttons = Object.fromEntries(
      [...block.querySelectorAll('.button')].map((button) => [button.title, at(button, block)]),
    );
    const heading = document.getElementById('h-c');
    const text = document.createRange();
    text.selectNodeContents(heading.firstChild);
    const mark = heading.querySelector('.trigger-indicator').getBoundingClientRect();
    const gap = mark.left - text.getBoundingClientRect().right;
    return { buttons, indicator: [gap, mark.width, mark.height].map(Math.round) };
  };

  it('are drawn where they always were, whatever the rules say of them', async () => {
    const session = await env.openHarness();
    const css = `.button, div, [title], .trigger-indicator { all: unset !important;
        top: 300px !important; left: 300px !important; right: auto !important;
        width: 200px !important; height: 90px !important; margin: 40px !important; transform: rotate(20deg) !important;
        display: block !important; position: fixed !important; }`;
    await styledPage(session, css);
    await session.frame().locator('[data-block-id="b"] p').hover();
    await session.waitInPreview(
      () => document.querySelector('[data-block-id="b"] .btn-edit').getBoundingClientRect().width > 0,
    );
    const drawn = await session.inPreview(places);
    expect(drawn.buttons).toEqual({
      Delete: [expect.any(Number), 4, 31, 24, 23],
      Edit: [expect.any(Number), 4, 4, 24, 23],
      'Move Up': [3, 4, expect.any(Number), 24, 23],
      'Move Down': [30, 4, expect.any(Number), 24, 23],
    });
    expect(drawn.indicator).toEqual([5, 17, 17]);
    await session.close();
  });

  // Each page's style sheet would take a click anywhere in the preview for a
  // control of a block (with the preview's controls as plain elements of the
  // page): the preview's controls take no such click.
  it.each([
    [
      'stretches a button, invisible, over the preview',
      `[data-block-id="b"] .controls, [data-block-id="b"] .btn-move-up { display: block !important;
        position: fixed !important; inset: 0 !important; width: auto !important; height: auto !important;
        opacity: 0 !important; z-index: 2147483647 !important; }`,
    ],
    [
      'stretches a block with its buttons, nearly invisible, over the preview',
      `[data-block-id="b"] { position: fixed !important; top: 0; left: 0; transform: scale(40);
        transform-origin: 0 0; opacity: 0.02; z-index: 2147483647; }`,
    ],
    [
      'covers the preview with what it draws after a button',
      `.btn-edit::after, .trigger-indicator::after { content: ''; display: block !important; position: fixed;
        inset: 0; z-index: 2147483647; }
      .btn-edit.highlight, .btn-edit.clicked { filter: none !important; transform: none !important; }`,
    ],
    [
      'makes every div a layer over the preview',
      `div:not(.disabled) { all: unset !important; display: block !important; position: fixed !important;
        inset: 0 !important; opacity: 0 !important; z-index: 2147483647 !important; }`,
    ],
  ])('that %s takes no click for a control', async (_name, css) => {
    const session = await env.openHarness();
    // The blocks fill the preview: wherever the author clicks, a block's
    // buttons are shown.
    await styledPage(session, `section.block { min-height: 240px; } ${css}`);
    const frame = await session.page.locator('#preview').boundingBox();
    for (const [x, y] of [
      [0.5, 0.5],
      [0.25, 0.8],
      [0.9, 0.1],
    ]) {
      await session.page.mouse.click(frame.x + frame.width * x, frame.y + frame.height * y);
    }
    await session.roundTrip();
    expect(await acts(session)).toEqual([]);
    await session.close();
  });

  it("takes no click for a control from the page's own element over it", async () => {
    const session = await env.openHarness();
    await styledPage(session, '#cover { position: fixed; inset: 0; z-index: 2147483647; background: transparent; }');
    await session.inPreview(() => {
      document.querySelector('[data-block-id="b"]').insertAdjacentHTML('afterbegin', '<div id="cover"></div>');
    });
    await session.frame().locator('[data-block-id="b"] p').hover({ force: true });
    await session.waitInPreview(
      () => document.querySelector('[data-block-id="b"] .btn-edit').getBoundingClientRect().width > 0,
    );
    const edit = await session.frame().locator('[data-block-id="b"] .btn-edit').boundingBox();
    await session.page.mouse.click(edit.x + edit.width / 2, edit.y + edit.height / 2);
    await session.roundTrip();
    expect(await acts(session)).toEqual([]);
    await session.close();
  });

  it('act on the block the preview put in, whatever the page writes into its blocks', async () => {
    const session = await env.openHarness();
    // Block a holds a block of the page's own that copies b's id, drawn
    // where it would show controls of its own.
    const copy = '<section class="centred block" data-block-id="b" id="copy" style="height: 80px">Copy</section>';
    const body = [centred('a', `<p>First</p>${copy}`), centred('b', '<p>Second</p>'), centred('c')];
    await session.send('replace', { head: head(), body: body.join('') }, 'body');
    await session.showButtons('[data-block-id="a"]');
    await session.frame().locator('#copy').hover({ force: true });
    expect(await session.inPreview(() => document.querySelectorAll('#copy .button').length)).toBe(0);
    // The page's script gives its own block the id of the next.
    await session.inPreview(() => document.querySelector('[data-block-id="c"]').setAttribute('data-block-id', 'b'));
    await session.clickControl('[data-block-id="a"] .btn-edit', '[data-block-id="a"]');
    const renamed = '[data-block-id="b"]:not(#copy) ~ [data-block-id="b"]';
    await session.clickControl(`${renamed} .btn-move-up`, renamed);
    await session.waitForMessage('move_block_up');
    expect(await acts(session)).toEqual([
      { command: 'fetch_block', id: 'a' },
      { command: 'move_block_up', id: 'c' },
    ]);

    // The editor removes block b: the block the preview put in goes, not the
    // page's copy before it.
    await session.send('remove', { head: head(), body: '' }, '[data-block-id="b"]');
    await session.waitInPreview(() => document.querySelectorAll('body > [data-block-id]').length === 2);
    expect(
      await session.inPreview(() => ({
        copy: document.getElementById('copy') !== null,
        blocks: [...document.body.children].map((block) => block.textContent.trim()),
      })),
    ).toEqual({ copy: true, blocks: ['FirstCopy', 'Text'] });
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
      const box = mark?.getBoundingClientRect();
      return mark && { title: mark.title, className: mark.className, size: [box.width, box.height] };
    });
    expect(await indicator.jsonValue()).toEqual({
      title: 'Trigger: Later (run once)',
      className: 'trigger-indicator',
      size: [15, 15],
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

  it("takes no message of the page's own for the editor's, whatever the page redefines of messages", async () => {
    const session = await env.openHarness();
    const headings = '<h2 id="h-real">Real</h2><h2 id="h-made-up">Made up</h2>';
    await session.send('append', { head: head(), body: centred('c1', headings) }, 'body');
    const actions = { 'action-1': { target: 'map-1', steps: [] } };
    const real = (name) => ({
      actions,
      triggers: { 'trigger-1': { action: 'action-1', type: 'scroll', origin: 'h-real', name } },
    });
    await session.send('set_interactions', real('Real'), undefined, true);
    await session.waitInPreview(() => document.querySelector('#h-real .trigger-indicator'));
    const installed = () =>
      session.inPreview(() => [Object.keys(window.pageActions), window.pageTriggers['h-real']?.[0].name ?? null]);

    // The page's script says that every message comes from the editor's
    // window and origin, and posts interactions of its own to its window.
    const made = {
      command: 'set_interactions',
      data: {
        actions: { 'made-up': { target: 'map-x', steps: [] } },
        triggers: { 't-made-up': { action: 'made-up', type: 'scroll', origin: 'h-made-up', name: 'Made up' } },
      },
    };
    await session.inPreview(
      ({ editorOrigin, message }) => {
        const define = (name, get) => Object.defineProperty(MessageEvent.prototype, name, { get, configurable: true });
        define('source', () => window.parent);
        define('origin', () => editorOrigin);
        window.postMessage(message, '*');
      },
      { editorOrigin: env.harness.origin, message: made },
    );
    await session.roundTrip();
    expect(await installed()).toEqual([['action-1'], 'Real']);

    // It says that the editor's next interactions are its own.
    await session.inPreview((message) => {
      const data = Object.getOwnPropertyDescriptor(MessageEvent.prototype, 'data').get;
      Object.defineProperty(MessageEvent.prototype, 'data', {
        get() {
          const sent = data.call(this);
          return sent?.command === 'set_interactions' ? message : sent;
        },
        configurable: true,
      });
    }, made);
    await session.send('set_interactions', real('Real again'), undefined, true);
    await session.roundTrip();
    expect(await installed()).toEqual([['action-1'], 'Real again']);
    expect(await session.inPreview(() => document.querySelector('#h-made-up .trigger-indicator'))).toBe(null);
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
