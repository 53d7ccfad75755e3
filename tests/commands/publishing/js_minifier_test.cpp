#include "commands/publishing/js_minifier.h"

#include <gtest/gtest.h>

namespace folvaren {
namespace {

struct JsCase {
  const char* name;
  const char* input;
  const char* output;
};

const JsCase kJsCases[] = {
    {"comments and indentation go", "// a\nconst a = 1; /* b */\n  let b = a;", "const a=1;let b=a;"},
    {"ASI line breaks stay", "const a = 1\nlet b = a\n++b", "const a=1\nlet b=a\n++b"},
    {"return keeps its line break", "function f() {\n  return\n  1\n}", "function f(){return\n1}"},
    {"line breaks before continuing tokens go", "a\n  .b()\n  .c\nx = y\n  ? 1\n  : 2", "a.b().c\nx=y?1:2"},
    {"a block comment with a line break is a line break", "a /*\n*/ b", "a\nb"},
    {"regex after operators and keywords", "x = /a b/g.test(s); return /c d/", "x=/a b/g.test(s);return/c d/"},
    {"division after values", "a = b / c / d; e = (f) / 2; g = h[0] / 3", "a=b/c/d;e=(f)/2;g=h[0]/3"},
    {"regex after an if condition", "if (a) /x y/.test(b)", "if(a)/x y/.test(b)"},
    {"regex with a slash in a class", "r = /[/ ]+/", "r=/[/ ]+/"},
    {"regex after a block", "{}\n/a b/.test(c)", "{}\n/a b/.test(c)"},
    {"division after an object literal", "x = {} / 2", "x={}/2"},
    {"template literals stay whole", "t = `a  ${ b + `c ${ d }` }  e`", "t=`a  ${b+`c ${d}`}  e`"},
    {"strings stay whole", "s = 'a  // b' + \"c /* d */\"", "s='a  // b'+\"c /* d */\""},
    {"unary signs keep apart", "a = b - -c + +d - --e + ++f", "a=b- -c+ +d- --e+ ++f"},
    {"number then dot", "a = 1 .toString() + 1.5.toFixed()", "a=1 .toString()+1.5.toFixed()"},
    {"optional chaining and conditional numbers", "a?.b ?? (c ? .5 : 1)", "a?.b??(c? .5:1)"},
    {"classes, private fields, arrows", "class A extends B {\n  #p = 1;\n  static s = () => this.#p;\n}",
     "class A extends B{#p=1;static s=()=>this.#p;}"},
    {"async arrows and await", "const f = async (x) => { await x }", "const f=async(x)=>{await x}"},
    {"no HTML comment or end tag is formed", "a < !--b; c-- > d; e < /script/.source",
     "a< !--b;c-- >d;e< /script/.source"},
    {"hashbang stays", "#!/usr/bin/env node\nx()", "#!/usr/bin/env node\nx()"},
    {"unicode spaces and identifiers", "const\xC2\xA0\xC3\xA9t\xC3\xA9 = 1\xE2\x80\xA8x()",
     "const \xC3\xA9t\xC3\xA9=1\nx()"},
    {"unterminated string is kept", "a = 'open\nb()", "a='open\nb()"},
};

TEST(JsMinifier, Cases) {
  for (const auto& c : kJsCases) EXPECT_EQ(minify_js(c.input), c.output) << c.name;
}

}  // namespace
}  // namespace folvaren
