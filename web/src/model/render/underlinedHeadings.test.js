import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { Marked } from 'marked';
import { createMarkdown } from './markdown.js';
import { TriggerManager } from './triggerManager.js';

// Markdown as marked renders it with its own rule for underlined headings.
function markedOwn() {
  const marked = new Marked();
  new TriggerManager().installExtensions(marked);
  return (text) => marked.parse(text);
}

describe('headings underlined by a line of = or -', () => {
  const own = markedOwn();
  const ours = () => createMarkdown(new TriggerManager()).block;

  it.each([
    ['a heading', 'Title\n====='],
    ['a second-level heading over two lines', 'Long\ntitle\n  ---  \n\ntext'],
    ['a paragraph, a blank line, then a rule', 'Text\n\n---'],
    ['a line of blanks before the underline', 'Text\n \t\n==='],
    ['a paragraph ended by a quote, a heading, a list', 'one\n> quote\n===\ntwo\n# Head\nthree\n- item\n---'],
    ['a list item underlined', '- item\n---'],
    ['an indented underline', 'Text\n   ===\n\nText\n    ==='],
    ['underlines after code and fences', '    code\n---\n\n```\nx\n```\n==='],
    ['a table before an underline', '| a | b |\n|---|---|\n| 1 | 2 |\n---'],
    ['other line breaks in the text', 'one\u2028two\n===\n\nthree\rfour\n---\n\nfive\r\n===\r\n'],
    ['a definition before an underline', '[a]: https://example.org\n===\n\ntext [a]'],
    ['an underline as the first line', '===\ntext\n---'],
    ['a long paragraph without any', `${'All work and no play. '.repeat(300)}\nmore\n\nand more`],
  ])('%s renders as marked renders it', (_name, text) => {
    expect(ours()(text)).toBe(own(text));
  });

  const LINES = [
    'Text',
    'x = y',
    '',
    '  ',
    '\t',
    '===',
    '---',
    '  -',
    '    ---',
    '= =',
    '- item',
    '1. one',
    '> quote',
    '# Head',
    '***',
    '```',
    '~~~',
    '    code',
    '| a | b |',
    '|---|---|',
    '<div>',
    '[a]: /x',
    '\u00a0',
    'a\u2028b',
    ' text',
  ];

  it('renders any such text as marked renders it', () => {
    const render = ours();
    fc.assert(
      fc.property(fc.array(fc.constantFrom(...LINES), { maxLength: 10 }), (lines) => {
        const text = lines.join('\n');
        expect(render(text)).toBe(own(text));
      }),
      { numRuns: 1000 },
    );
  });
});
