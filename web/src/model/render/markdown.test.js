import { describe, expect, it } from 'vitest';
import { fragmentTree, rendererFor } from './elementTree.testutil.js';
import { headingId } from './headingIds.js';

// Ids of the headings anywhere in the markup, in document order.
function headingIds(html) {
  const ids = [];
  const walk = (node) => {
    if (typeof node !== 'object') return;
    if (/^h\d$/.test(node.tag)) ids.push(node.attrs.id);
    node.children.forEach(walk);
  };
  fragmentTree(html).forEach(walk);
  return ids;
}

describe('heading ids', () => {
  it('numbers repeated headings in a block and starts again after the block is edited', () => {
    const renderer = rendererFor();
    const block = { type: 'centred', id: 'blk', content: '## Stop\n\ntext\n\n## Stop' };
    const first = headingIds(renderer.templates.renderBlock(block, false));
    expect(first).toEqual([headingId('blk', 'stop', 1), headingId('blk', 'stop', 2)]);
    expect(first[0]).not.toBe(first[1]);
    renderer.triggers.resetBlockHeadingIds('blk');
    expect(headingIds(renderer.templates.renderBlock(block, false))).toEqual(first);
  });

  it('gives the same heading text in two blocks different ids', () => {
    const renderer = rendererFor();
    const a = headingIds(renderer.templates.renderBlock({ type: 'centred', id: 'a', content: '# Same' }, false));
    const b = headingIds(renderer.templates.renderBlock({ type: 'centred', id: 'b', content: '# Same' }, false));
    expect(a[0]).not.toBe(b[0]);
  });

  it.each([
    ['# Hello World', 'hello-world'],
    ['#   Trimmed  ', 'trimmed'],
    ['# A *b* c', 'a-em-b-em-c'],
    ['# snake_case & more!', 'snake_case-amp-more-'],
  ])('%j uses the slug %s of its HTML', (markdown, slug) => {
    const html = rendererFor().templates.renderBlock({ type: 'banner', id: 'x', content: markdown }, false);
    expect(headingIds(html)).toEqual([headingId('x', slug, 1)]);
  });

  it('gives equal ids in the preview and the published page', () => {
    const renderer = rendererFor();
    const blocks = [
      { type: 'centred', id: 'one', content: '# Intro\n\n## Part\n\n## Part' },
      { type: 'sidetext', id: 'two', feature: { type: 'text', content: '## Part' }, narrative: { content: '# Intro' } },
    ];
    const all = (publish) => blocks.flatMap((b) => headingIds(renderer.templates.renderBlock(b, publish)));
    renderer.triggers.resetHeadingIds();
    const preview = all(false);
    renderer.triggers.resetHeadingIds();
    expect(all(true)).toEqual(preview);
    expect(new Set(preview).size).toBe(preview.length);
  });

  it('falls back to a code of the slug alone without a block id and reports it', () => {
    const lines = [];
    const renderer = rendererFor({}, { debug: (line) => lines.push(line) });
    renderer.triggers.setBlockId(null);
    const html = renderer.templates.markdown.block('# Lost');
    expect(headingIds(html)).toEqual([headingId('fallback:lost', 'lost', 1)]);
    expect(lines).toEqual(['[TriggerManager] No block ID available for heading: Lost']);
  });

  it('reports a scroll trigger on a heading whose action is missing', () => {
    const lines = [];
    const origin = headingId('blk', 'go', 1);
    const def = { actions: {}, triggers: { 'trigger-1': { action: 'action-9', type: 'scroll', origin } } };
    rendererFor(def, { debug: (line) => lines.push(line) }).templates.renderBlock(
      { type: 'banner', id: 'blk', content: '# Go' },
      false,
    );
    expect(lines).toEqual(['[TriggerManager] No action found for scroll trigger: trigger-1']);
  });
});

describe('trigger links', () => {
  const def = {
    actions: { 'action-1': { steps: [], target: 'm' } },
    triggers: {
      'trigger-1': { action: 'action-1', type: 'click' },
      'trigger-2': { action: 'action-404', type: 'click' },
    },
  };
  const render = (content, lines = []) =>
    rendererFor(def, { debug: (line) => lines.push(line) }).templates.markdown.block(content);

  it.each([
    ['<a id="trigger-1">Fly</a> there', '<p><a id="trigger-1" href="javascript:void(0)" >Fly</a> there</p>\n'],
    [
      'See <a id="trigger-1" class="go" title="t">the *bay*</a>.',
      '<p>See <a id="trigger-1" href="javascript:void(0)" class="go" title="t">the *bay*</a>.</p>\n',
    ],
    ['<a id="trigger-2">Broken</a>', '<p><a id="trigger-2" >Broken</a></p>\n'],
    ['<a id="elsewhere" href="https://x">Out</a>', '<p><a id="elsewhere" href="https://x">Out</a></p>\n'],
    ['# Head <a id="trigger-1">go</a>', null],
  ])('%s', (content, expected) => {
    const html = render(content);
    if (expected !== null) expect(html).toBe(expected);
    else expect(html).toContain('<a id="trigger-1" href="javascript:void(0)" >go</a>');
  });

  it('reports a click trigger whose action is missing', () => {
    const lines = [];
    render('<a id="trigger-2">Broken</a>', lines);
    expect(lines).toEqual(['[TriggerManager] No action found for trigger trigger-2']);
  });

  it('leaves an anchor spanning two lines to the converter', () => {
    expect(render('<a id="trigger-1">two\nlines</a>')).not.toContain('javascript:void(0)');
  });
});
