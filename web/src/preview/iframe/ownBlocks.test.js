// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { onlyBlockId, ownBlock, ownBlockAround, ownMapElement, recordBlock } from './ownBlocks.js';

// The body as the preview puts the model's markup in: each top-level block
// recorded before it joins the document.
function show(markup) {
  const template = document.createElement('template');
  template.innerHTML = markup;
  for (const element of template.content.children) recordBlock(element);
  document.body.replaceChildren(template.content);
}

const byId = (id) => document.getElementById(id);

describe("the preview's own blocks", () => {
  it("are the blocks it put in, whatever the page's HTML and script write", () => {
    show(
      '<section class="centred block" data-block-id="a" id="a">' +
        '<section class="centred block" data-block-id="b" id="copy"></section></section>' +
        '<section class="centred block" data-block-id="b" id="b"></section>',
    );
    expect(ownBlock('b')).toBe(byId('b'));
    expect(ownBlockAround(byId('copy'))).toBe(byId('a'));
    expect(onlyBlockId(byId('copy'))).toBe(null);

    // The page's script gives block a the id of b, and puts in a block of its own.
    byId('a').setAttribute('data-block-id', 'b');
    document.body.insertAdjacentHTML('afterbegin', '<section class="centred block" data-block-id="c"></section>');
    expect([ownBlock('b'), onlyBlockId(byId('a')), onlyBlockId(byId('b')), ownBlock('c')]).toEqual([
      byId('b'),
      'a',
      'b',
      null,
    ]);
  });

  it('name no block for an id that two of them hold', () => {
    show(
      '<section class="block" data-block-id="b" id="one"></section><section class="block" data-block-id="b"></section>',
    );
    expect(onlyBlockId(byId('one'))).toBe(null);
    expect(ownBlock('b')).toBe(byId('one'));
  });

  const MAP_BLOCK = '<section class="map-embed block" data-block-id="m" id="m"></section>';
  const sideText = (mapId, narrative = '') =>
    '<section class="sidetext block" data-block-id="s"><div class="scroll-element feature">' +
    `<div class="map-embed" id="${mapId}"></div></div><div class="narrative">${narrative}</div></section>`;

  it.each([
    ['a map block', MAP_BLOCK, 'm', '[data-block-id="m"]'],
    [
      "a side text's map, not the narrative's element with its id",
      sideText('sm', '<div id="sm"></div>'),
      'sm',
      '.feature > #sm',
    ],
    [
      "a map block after a page's element that took its id",
      `<section class="centred block" data-block-id="t"><div id="m"></div></section>${MAP_BLOCK}`,
      'm',
      '[data-block-id="m"]',
    ],
    [
      'nothing in a text block that draws a side text',
      '<section class="centred block" data-block-id="t"><div class="feature"><div class="map-embed" id="x"></div></div></section>',
      'x',
      null,
    ],
    ['nothing for a map id that two blocks give', MAP_BLOCK + sideText('m'), 'm', null],
  ])('of a map: %s', (_name, markup, mapId, expected) => {
    show(markup);
    expect(ownMapElement(mapId)).toBe(expected === null ? null : document.querySelector(expected));
  });
});
