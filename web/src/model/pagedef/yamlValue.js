// The value of a YAML text, as the yaml package's `parse` gives it, read in
// memory and time that grow with the text.
//
// The package resolves a double-quoted scalar one character at a time, each
// appended to the text made so far. Such a text is kept as a chain of pieces
// as long as its characters: a page file of a few thousand double-quoted
// paragraphs (a text written by another tool, JSON) holds more than a
// gigabyte while it is read, and in node, whose garbage collector walks the
// chains again and again, takes a minute. Here the values of double-quoted
// scalars are resolved in runs instead: the parser's tokens are read first,
// each such value token is given a stand-in of blanks with the same lines
// and length (which the package reads at once and places exactly where the
// text would be), and the values are put into the composed nodes before
// they are read out.
//
// Any text the package finds fault with, or warns about, is read by the
// package's `parse` itself, so its errors and warnings are the package's
// own, word for word.
import { Composer, CST, parse, Parser, visit } from 'yaml';

// Escapes of double-quoted scalars that stand for one text each.
const ESCAPES = {
  0: '\0',
  a: '\x07',
  b: '\b',
  e: '\x1b',
  f: '\f',
  n: '\n',
  r: '\r',
  t: '\t',
  v: '\v',
  N: '\u0085',
  _: '\u00a0',
  L: '\u2028',
  P: '\u2029',
  ' ': ' ',
  '"': '"',
  '/': '/',
  '\\': '\\',
  '\t': '\t',
};
const CODE_LENGTHS = { x: 2, u: 4, U: 8 };
const isBlank = (ch) => ch === ' ' || ch === '\t';
// Where the next character other than a plain one may be: a line break, an
// escape, or blanks before a line break (which are left out).
const SPECIAL = /[\r\n\\]|[ \t]+(?=\r?\n)/g;

// The line break at `at` (with the blanks and line breaks after it) folded
// as YAML folds a quoted scalar's lines: one line break gives a space, each
// further one a line break. Answers the text and the index of its last
// character.
function foldedBreak(source, at) {
  let fold = '';
  let end = at;
  for (let ch = source[end + 1]; isBlank(ch) || ch === '\n' || ch === '\r'; ch = source[end + 1]) {
    if (ch === '\r' && source[end + 2] !== '\n') break;
    if (ch === '\n') fold += '\n';
    end += 1;
  }
  return { fold: fold || ' ', end };
}

// The character an escape \xXX, \uXXXX or \UXXXXXXXX at `at` (its letter)
// stands for, or null when it stands for none.
function codePointAt(source, at, length) {
  const digits = source.substr(at + 1, length);
  if (digits.length !== length || !/^[0-9a-fA-F]+$/.test(digits)) return null;
  const code = parseInt(digits, 16);
  return code <= 0x10ffff ? String.fromCodePoint(code) : null;
}

// The text a double-quoted scalar's source (its quotes included) stands for,
// or null when the package would report it (a bad escape, no closing quote).
export function doubleQuotedText(source) {
  if (source.length < 2 || source[source.length - 1] !== '"') return null;
  const end = source.length - 1;
  const parts = [];
  let i = 1;
  while (i < end) {
    SPECIAL.lastIndex = i;
    const found = SPECIAL.exec(source);
    const next = found && found.index < end ? found.index : end;
    if (next > i) parts.push(source.slice(i, next));
    i = next;
    if (i >= end) break;
    const ch = source[i];
    if (ch === '\r') {
      // A carriage return before a line break goes with it; alone it is text.
      if (source[i + 1] !== '\n') parts.push(ch);
    } else if (ch === '\n') {
      const { fold, end: last } = foldedBreak(source, i);
      parts.push(fold);
      i = last;
    } else if (ch === '\\') {
      const escaped = source[++i];
      if (Object.hasOwn(ESCAPES, escaped)) {
        parts.push(ESCAPES[escaped]);
      } else if (escaped === '\n' || (escaped === '\r' && source[i + 1] === '\n')) {
        // An escaped line break joins the lines, the next one's blanks left out.
        if (escaped === '\r') i += 1;
        while (isBlank(source[i + 1])) i += 1;
      } else if (Object.hasOwn(CODE_LENGTHS, escaped)) {
        const length = CODE_LENGTHS[escaped];
        const character = codePointAt(source, i, length);
        if (character === null) return null;
        parts.push(character);
        i += length;
      } else {
        return null;
      }
    } else {
      // Blanks before a line break, left out.
      i += found[0].length - 1;
    }
    i += 1;
  }
  return parts.join('');
}

// Whether a collection item's properties before its value hold a tag (a
// tagged value is resolved from its text as the package composes it).
const tagged = (tokens) => tokens?.some((token) => token.type === 'tag') ?? false;

// Gives each untagged double-quoted value of the parsed `tokens` (the value
// of a pair, an item of a block sequence, a document's value) its stand-in;
// answers the texts they stand in for by token. Keys are left as they are:
// the package compares them as it composes.
function standInDoubleQuoted(tokens) {
  const texts = new Map();
  const standIn = (token, props) => {
    if (token?.type !== 'double-quoted-scalar' || tagged(props)) return;
    const text = doubleQuotedText(token.source);
    if (text === null) return;
    texts.set(token, text);
    const inner = token.source.slice(1, -1);
    const blanks = /[\r\n]/.test(inner)
      ? inner.replace(/[^\r\n]+/g, (run) => ' '.repeat(run.length))
      : ' '.repeat(inner.length);
    token.source = `"${blanks}"`;
  };
  for (const token of tokens) {
    if (token.type !== 'document') continue;
    standIn(token.value, token.start);
    CST.visit(token, (item, path) => {
      if (path.length === 0) return;
      const isPair = item.sep?.some((sep) => sep.type === 'map-value-ind');
      if (isPair) standIn(item.value, item.sep);
      else if (!item.key && !item.sep && item.start.some((start) => start.type === 'seq-item-ind')) {
        standIn(item.value, item.start);
      }
    });
  }
  return texts;
}

// The value of the YAML text `text`, as `parse(text)` of the yaml package.
export function yamlValue(text) {
  // Without a double quote there is no double-quoted text to resolve.
  if (!text.includes('"')) return parse(text);
  const tokens = Array.from(new Parser().parse(text));
  const texts = standInDoubleQuoted(tokens);
  const documents = Array.from(new Composer({ keepSourceTokens: true }).compose(tokens, true, text.length));
  const [document] = documents;
  if (documents.length !== 1 || document.errors.length > 0 || document.warnings.length > 0) return parse(text);
  if (texts.size > 0) {
    visit(document, {
      Scalar(_key, node) {
        if (texts.has(node.srcToken)) node.value = texts.get(node.srcToken);
      },
    });
  }
  return document.toJS();
}
