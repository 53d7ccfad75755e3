// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { heldPageMarkup } from './heldPage.js';

const definition = {
  blocks: [
    { id: 'a', type: 'centred' },
    { id: 'b', type: 'banner' },
  ],
};

describe('a page shown further held', () => {
  it('becomes one plain placeholder per block, with none of its own markup, styles, theme, icon or maps', () => {
    const body = `<section class="block" data-block-id="a"><style>* { filter: url(#f) }</style>
        <svg><filter id="f"><feTurbulence/></filter></svg><h1 style="display:grid">Harbour  <b>walk</b></h1>
        <script>while (1) {}</script><img src="x:" onerror="while (1) {}"></section>
      <div class="block" data-block-id="b" onclick="x()">${'Tide '.repeat(60)}</div>
      <p>stray</p><div data-block-id='"><img src=x onerror=alert(1)>'>forged</div>`;
    const held = heldPageMarkup(
      {
        head: {
          title: 'Harbour',
          themeCss: 'body { display: grid }',
          favicon: 'x.png',
          webmap: true,
          embedUrls: ['u'],
        },
        body,
      },
      definition,
    );
    expect(held.head).toEqual({ title: 'Harbour', themeCss: '', favicon: '', webmap: false });
    const doc = new DOMParser().parseFromString(held.body, 'text/html');
    const blocks = [...doc.body.children];
    expect(blocks.map((block) => block.getAttribute('data-block-id'))).toEqual([
      'a',
      'b',
      '"><img src=x onerror=alert(1)>',
    ]);
    expect(blocks[0].textContent).toBe('centred Harbour walk');
    expect(blocks[1].textContent).toBe(`banner ${'Tide '.repeat(32)}…`);
    expect(doc.querySelectorAll('style, script, svg, img, [style], [onclick], [onerror]')).toHaveLength(0);
  });

  it('leaves messages without markup as they are', () => {
    expect(heldPageMarkup(undefined, definition)).toBeUndefined();
    expect(heldPageMarkup({ head: { title: 'x' } }, definition)).toEqual({
      head: { title: 'x', themeCss: '', favicon: '', webmap: false },
    });
  });
});
