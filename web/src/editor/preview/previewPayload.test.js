import { describe, expect, it } from 'vitest';
import { previewPayloadOf } from './previewPayload.js';

const BLOCK = '[data-block-id="b"]';
const head = { title: 'Trip' };
const edited = {
  head,
  body: '<section data-block-id="a"></section>\n\n<section data-block-id="b">new</section>',
  block: '<section data-block-id="b">new</section>',
};

describe('what of an answer goes to the preview', () => {
  it.each([
    ['an edit sends the edited block alone', edited, 'replace', BLOCK, { head, body: edited.block }],
    ['a whole-page replace sends the whole body', edited, 'replace', 'body', { head, body: edited.body }],
    ['a replace without the block alone sends the body', { head, body: 'x' }, 'replace', BLOCK, { head, body: 'x' }],
    ['a removal sends the head only', { head, body: 'everything' }, 'remove', BLOCK, { head }],
    ['an added block goes as answered', { head, body: 'new' }, 'append', 'body', { head, body: 'new' }],
    ['a move goes as answered', { body: 'moved' }, 'move_down', 'body', { body: 'moved' }],
  ])('%s', (_name, html, command, target, expected) => {
    expect(previewPayloadOf(html, command, target)).toEqual(expected);
  });
});
