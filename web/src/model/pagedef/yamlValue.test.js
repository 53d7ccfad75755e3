import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { parse } from 'yaml';
import { yamlValue } from './yamlValue.js';

// What the yaml package's own `parse` makes of a text: its value, or the
// message it throws.
function packageReading(text) {
  try {
    return { value: parse(text) };
  } catch (error) {
    return { error: error.message };
  }
}

function reading(text) {
  try {
    return { value: yamlValue(text) };
  } catch (error) {
    return { error: error.message };
  }
}

describe('reading YAML text with double-quoted texts', () => {
  it.each([
    ['plain words and apostrophes', "content: \"It's a 'dull' story.\""],
    ['every one-character escape', String.raw`content: "\0\a\b\e\f\n\r\t\v\N\_\L\P\ \"\/\\\	end"`],
    ['character codes', String.raw`content: "\x41\u00e9\U0001F600 \u2028"`],
    ['folded lines, blank lines, blanks around breaks', 'content: "one  \n   two\n\n\n  three\t\n four "'],
    ['line breaks as carriage return and line feed', 'content: "one\r\n  two\r\n\r\n  three"'],
    ['a carriage return alone', 'content: "one\rtwo"'],
    ['escaped line breaks', 'content: "one\\\n    two \\\r\n     three"'],
    ['blanks at the ends', 'content: "  both ends\t "'],
    ['an empty text', 'content: ""'],
    ['a list of texts', 'blocks:\n  - "first"\n  - &a "second, anchored"\n  - *a\n  - [ "flow", "items" ]\n'],
    ['texts as keys', '"title": "Story"\n? "long\n  key"\n: "value"\n'],
    ['tagged texts', 'a: !!str "12"\nb: !!int "12"\nc: ! "x"\n'],
    ['a page as JSON', '{"title": "Story", "blocks": [{"type": "centred", "content": "Line\\nnext"}]}'],
    ['a document of one text', '--- "just \\"this\\""\n'],
    ['comments after texts', 'a: "one" # said\nb:\n  - "two" # again\n'],
  ])('%s reads as the package reads it', (_name, text) => {
    expect(reading(text)).toEqual(packageReading(text));
    expect(reading(text).error).toBeUndefined();
  });

  it.each([
    ['a bad escape', 'content: "a \\q b"'],
    ['a character code of no character', 'content: "\\UFFFFFFFF"'],
    ['a character code cut short', 'content: "\\x4"'],
    ['no closing quote', 'content: "open\n'],
    ['a key given twice', 'a: "one"\na: "two"\n'],
    ['a key given twice, written two ways', '"a": "one"\n"\\x61": "two"\n'],
    ['two documents', 'a: "one"\n---\nb: "two"\n'],
    ['a multi-line implicit key', '"one\n two": "value"\n'],
  ])('%s fails with the words of the package', (_name, text) => {
    const expected = packageReading(text);
    expect(expected.error).toBeDefined();
    expect(reading(text)).toEqual(expected);
  });

  // Texts of the characters that matter to a double-quoted scalar, in the
  // places a page puts them.
  const PIECES = [
    'a',
    'é',
    "'",
    ' ',
    '  ',
    '\t',
    '\n',
    '\n\n',
    '\r\n',
    '\r',
    '\\',
    '\\n',
    '\\x41',
    '\\u00',
    '\\"',
    '#',
  ];
  const inner = fc.array(fc.constantFrom(...PIECES), { maxLength: 24 }).map((pieces) => pieces.join(''));

  it('reads any double-quoted text as the package does, or fails as it does', () => {
    fc.assert(
      fc.property(inner, inner, (first, second) => {
        const text = `title: "${first}"\nblocks:\n  - content: "${second}"\n    list: [ "${first}" ]\n  - "${second}"\n`;
        expect(reading(text)).toEqual(packageReading(text));
      }),
      { numRuns: 500 },
    );
  });
});
