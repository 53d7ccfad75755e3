// A quick answer to marked's question at the start of every block: is this
// a heading underlined by a line of "=" or "-"? Its own rule asks that of
// the whole paragraph with a pattern this engine's regular expressions run
// through at a few microseconds a character: tens of milliseconds for each
// long paragraph, minutes for a long page. Here the lines are looked at one
// by one, as far as the paragraph goes: where no line could be an underline
// before the text ends the answer is no; otherwise marked's own rule decides.

// Ends what an underlined heading's text may span: line breaks other than
// "\n" (marked turns "\r\n" and "\r" into "\n" before it reads).
const LINE_BREAKS = /[\r\u2028\u2029]/;
const BLANK = /^[ \t]*$/;
// A line that begins as nothing but paragraph text can: it can be no
// underline, nor any block that would end the paragraph.
const TEXT_LINE = /^ {0,3}[^\s=\-#>*+_|<`~:\d]/;

// False when `src` cannot begin with an underlined heading; true when it
// may (marked's rule is then to say).
export function mayBeUnderlinedHeading(src) {
  let start = 0;
  for (let first = true; ; first = false) {
    const end = src.indexOf('\n', start);
    const line = src.slice(start, end < 0 ? src.length : end);
    if (!first) {
      if (BLANK.test(line)) return false;
      if (!TEXT_LINE.test(line)) return true;
    }
    if (LINE_BREAKS.test(line) || end < 0) return false;
    start = end + 1;
  }
}

// The tokenizer to hand marked: none where there can be no such heading,
// its own rule's otherwise.
/** @type {import('marked').TokenizerObject} */
export const underlinedHeadingTokenizer = {
  lheading(src) {
    if (mayBeUnderlinedHeading(src)) return false;
    return undefined;
  },
};
