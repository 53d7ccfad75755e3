// Documents for parse5_comparison.mjs: cases where parsers of older editions
// of the HTML standard build other trees, the parser's tricky corners, a real
// published page, and seeded random tag soup.
import { generatePage } from '../../../bench/generate-page.mjs';

const named = {
  // Current editions of the standard.
  'hr in select': '<select><hr>',
  'hr in optgroup': '<select><optgroup><option>a<hr><option>b</select>',
  'noscript in head holds text': '<noscript><iframe></noscript>X',
  'noscript in head with a comment opener': '<noscript><!--</noscript>--></noscript>',
  'noscript in body holds text': '<body><noscript><p>x</p><img src=a></noscript>y',
  'search closes p': '<p>foo<search>bar<p>baz',
  'dialog end tag': '<dialog><p>foo</dialog>bar',
  'menuitem is ordinary': '<menuitem>A',
  'menuitem in menu': '<menu><menuitem>A<menuitem>B</menu>',
  'isindex is ordinary': '<isindex>',
  'isindex in form': '<form><isindex prompt="x"></form>',
  'xml:base stays on svg':
    '<svg xml:base="x" xml:lang="en" xlink:href="#a" xmlns:xlink="http://www.w3.org/1999/xlink">',
  'xmp line feed': '<xmp>\nfoo</xmp>',
  'pre line feeds': '<pre>\n\nfoo</pre><pre>\nbar</pre><textarea>\n\nbaz</textarea><listing>\nqux</listing>',
  'p end tag in svg breaks out': '<svg><p>a</svg>',
  'br end tag in math': '<math></br>x</math>',
  'main and summary': '<p>a<main>b</main><details><summary>s<p>t</summary></details>',
  // Foreign raw-text names.
  'svg xmp': '<svg><xmp>&lt;img src=x onerror=alert(1)&gt;</xmp></svg>',
  'math noscript and iframe': '<math><noscript>&lt;b&gt;</noscript><iframe>&lt;i&gt;</iframe></math>',
  'svg script and style': '<svg><script>a &lt; b</script><style>a &gt; b {}</style></svg>',
  // Tables and foster parenting.
  'text fostered out of a table': '<table>a<tr><td>b</td>c</tr></table>',
  'elements fostered out of a table': '<table><div>x</div><tr><td>y</table>',
  'table in table': '<table><tr><td><table><tr><td>a</table>b</table>',
  'caption and colgroup': '<table><caption>c<td>x</caption><colgroup><col span=2><col></colgroup><tbody><tr><th>h',
  'form in table': '<table><form><tr><td><input></td></tr></form></table>',
  'hidden input in table': '<table><input type=hidden><input type=text></table>',
  'select in table': '<table><tr><td><select><option>a<td>b</select></table>',
  'table closes p unless quirks': '<!DOCTYPE html><p><table><tr><td>x</table>',
  'quirks p around table': '<p><table><tr><td>x</table>',
  'quirks from a public identifier':
    '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN"><p><table></table>',
  'no quirks with a system identifier':
    '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd"><p><table></table>',
  'white space in table': '<table> <tr> <td> a </td> </tr> </table>',
  // Formatting elements.
  'adoption agency': '<p>1<b>2<i>3</b>4</i>5</p>',
  'adoption agency across blocks': '<a href=x>1<div>2<a href=y>3</div>4</a>',
  'b across p': '<b>1<p>2</b>3</p>',
  'nested formatting clones': '<b><b><b><b>x</p>y',
  "noah's ark": '<p><b><b class=x><b><b><b>t</p><p>u',
  nobr: '<nobr>a<nobr>b</nobr>c',
  'deep adoption agency': '<a><b><c><d><e><f><g><h><i><div>x</a>y',
  'font breaks out of svg only with attributes': '<svg><font>a</font><font color=red>b</font></svg>',
  // Lists, headings, buttons.
  'list items': '<ul><li>a<li>b<ul><li>c</ul><li>d</ul><dl><dt>x<dd>y<dt>z</dl>',
  'headings do not nest': '<h1>a<h2>b</h1>c',
  'button in button': '<button>a<button>b',
  ruby: '<ruby>a<rb>b<rt>c<rtc>d<rp>e</ruby>',
  // Head and body.
  'content before head': 'x<title>t</title><meta charset=utf-8>',
  'elements after head': '<head></head><link rel=a><body>x',
  'attributes merged into html and body': '<html a=1><body b=2><html c=3 a=4><body d=5>',
  frameset: '<frameset><frame src=a><noframes>x</noframes></frameset> y',
  'text after body': '<body>a</body> b <p>c</html> d',
  'title and textarea decode references': '<title>a &amp; &lt;b&gt;</title><textarea>&copy; <p></textarea>',
  // Templates.
  'template contents': '<template><p>x</p></template><p>y',
  'template in table': '<table><template><tr><td>a</td></tr></template><tr><td>b</table>',
  'template in head': '<head><template><li>a</template></head>',
  // Tokenizer.
  'character references': '<p>&amp; &lt &gt; &notin; &notit; &#65; &#x42; &#0; &#x110000; &#128; &AMP &bogus; &</p>',
  'references in attributes': '<a href="?a=1&amp;b=2&copy=3&not;x&notx" title=&lt;x>t</a>',
  'attribute forms': '<div a b=1 c="2" d=\'3\' e = 4 f=a"b g=>x</div><div a=1 a=2 A=3>',
  'self-closing html elements': '<div/>x<br/>y<span/>z',
  'self-closing svg elements': '<svg><path/><g/>x</svg>',
  'svg names':
    '<svg viewbox="0 0 1 1"><foreignobject><p>a</p></foreignobject><lineargradient gradientunits=x/><clippath/></svg>',
  'math names': '<math definitionurl=a><mi>x</mi><annotation-xml encoding="text/html"><p>y</p></annotation-xml></math>',
  'annotation-xml with svg': '<math><annotation-xml><svg><circle/></svg></annotation-xml></math>',
  'cdata in svg': '<svg><![CDATA[a<b>&amp;]]></svg><![CDATA[x]]>',
  comments: '<!-- a --><p>1<!---->2<!-->3<!--->4<!-- -- --!>5<!--x--!>6</p><!-- end',
  'bogus comments': '<p>a<?php x ?>b</ c>d<!x>e</>f',
  'end tag with attributes': '<div></div a=1 b="2">x',
  'less-than in text': '<p>a < b <3 a<b</p>',
  'script escapes': '<script><!--<script></script>--></script><p>after',
  'script end tags': '<script>a = "</scripts>"; b = "</script' + '>"; c = 1</script>x',
  'script with comment end': '<script><!--a--></script>x<script><!--></script>y',
  'style and title raw text': '<style>a < b { }</style><title><b>t</b></title>',
  plaintext: '<p>a<plaintext>\n<b>x</b></p>',
  'null characters': '<p>a\u0000b</p><svg>c\u0000d</svg><textarea>e\u0000f</textarea>',
  'carriage returns': '<pre>\r\na\rb\r\n</pre><p title="x\r\ny">c\r\rd</p>',
  'uppercase tags': '<DIV CLASS=a><P>x</P></DIV><SVG VIEWBOX="0 0 1 1"></SVG>',
  'unclosed tag at end': '<div title="x',
  'unclosed comment at end': '<p>x<!-- y',
  'doctype forms': '<!doctype html system "about:legacy-compat"><p>x',
  'no-break spaces': '<p>a\u00a0b &nbsp; c</p><pre>&nbsp;x</pre>',
  // Former raw-text lifting cases of the writer.
  'scripts and styles': '<script>if (a<b) x = 1</script><style>a { b: c }</style>',
  'scripts with tags in attributes': '<script data-x="a>b" src=x>y( 1 )</script><script data-y=a/b>z( 2 )</script>',
  'scripts inside textarea and title':
    '<textarea><script>x( 1 )</script></textarea><title><style>a { }</style></title>',
  'scripts in comments and attributes': '<!-- <script>x( 1 )</script> --><div title="<script>y( 2 )</script>"></div>',
  'svg style and script': '<svg><style>a { b: c }</style><script>x( 1 )<g/></script></svg><script>z( 3 )</script>',
  'script in template': '<template><script>a = 1</script></template><script>b = 2</script>',
  'style in head noscript': '<head><noscript><style>a { b: c }</style></noscript></head>',
  'script in frameset': '<frameset><script>x( 1 )</script></frameset>',
  'self-closing script': '<script/>x( 1 )</script><style/>a { }</style>',
  'unterminated script': '<script>unterminated( 1 )',
};

// A small deterministic generator, so every run tries the same documents.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 4294967296;
  };
}

// Not "search": parse5 misses it among the special elements (those that stop
// the adoption agency), where the standard and our parser have it.
const TAGS = [
  'a',
  'b',
  'i',
  'u',
  'em',
  'strong',
  'font',
  'nobr',
  'code',
  'p',
  'div',
  'span',
  'ul',
  'ol',
  'li',
  'dl',
  'dt',
  'dd',
  'h1',
  'h2',
  'table',
  'caption',
  'colgroup',
  'col',
  'tbody',
  'thead',
  'tr',
  'td',
  'th',
  'select',
  'option',
  'optgroup',
  'hr',
  'br',
  'img',
  'input',
  'form',
  'button',
  'textarea',
  'title',
  'template',
  'svg',
  'math',
  'mi',
  'mtext',
  'annotation-xml',
  'foreignObject',
  'desc',
  'path',
  'pre',
  'listing',
  'xmp',
  'noscript',
  'iframe',
  'noembed',
  'dialog',
  'menuitem',
  'main',
  'section',
  'applet',
  'object',
  'marquee',
  'ruby',
  'rt',
  'rp',
  'frameset',
  'frame',
  'head',
  'body',
  'html',
  'script',
  'style',
  'image',
  'isindex',
  'custom-el',
  'address',
  'center',
];
const TEXTS = ['x', ' ', '\n  ', 'a b', '&amp;', '&lt;', '&nbsp;', 'é', '<!-- c -->', '\u00a0', '&copy', '1 < 2'];
const ATTRIBUTES = [
  '',
  ' class=k',
  ' id="i"',
  ' type=hidden',
  ' color=red',
  ' encoding="text/html"',
  ' xlink:href=#a',
  ' definitionurl=u',
  ' viewbox="0 0 1 1"',
  ' title="a &amp; b"',
];

function tagSoup(next) {
  const pick = (list) => list[Math.floor(next() * list.length)];
  const parts = [];
  if (next() < 0.5) parts.push('<!DOCTYPE html>');
  const length = 4 + Math.floor(next() * 36);
  for (let i = 0; i < length; i += 1) {
    const roll = next();
    if (roll < 0.45) parts.push(`<${pick(TAGS)}${pick(ATTRIBUTES)}${next() < 0.1 ? '/' : ''}>`);
    else if (roll < 0.7) parts.push(`</${pick(TAGS)}>`);
    else parts.push(pick(TEXTS));
  }
  return parts.join('');
}

export function* documents() {
  for (const [name, page] of Object.entries(named)) yield { name, page };
  yield { name: 'a published story page', page: generatePage(60 * 1024) };
  const next = random(20260101);
  for (let i = 0; i < 4000; i += 1) yield { name: `tag soup ${i}`, page: tagSoup(next) };
}
