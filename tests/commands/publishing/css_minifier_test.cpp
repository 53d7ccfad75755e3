#include "commands/publishing/css_minifier.h"

#include <gtest/gtest.h>

namespace folvaren {
namespace {

TEST(CssMinifier, KeepsMeaningWhileDroppingWhiteSpace) {
  const std::pair<const char*, const char*> cases[] = {
      {"a { color : red ; }", "a{color :red}"},
      {".a .b > .c ~ .d + .e , f{x:y}", ".a .b>.c~.d + .e,f{x:y}"},
      {"a :hover, a:not( .b ) [x] {}", "a :hover,a:not(.b) [x]{}"},
      {"a{width: calc( 100% - 2 * var( --gap ) )}", "a{width:calc(100% - 2 * var(--gap))}"},
      {"@media screen and (max-width: 600px) { a { b: c } }", "@media screen and (max-width:600px){a{b:c}}"},
      {":root { --main-color: #06c ; --empty: ; }", ":root{--main-color:#06c;--empty:}"},
      {"a { margin: 0 auto !important; }", "a{margin:0 auto!important}"},
      {"/* head */ a /* x */ b { }", "a b{}"},
      {"a/**/b{}", "a/**/b{}"},  // words stay apart
      {"a { content: \"  /* kept */ \" ; b: 'it''s' }", "a{content:\"  /* kept */ \";b:'it''s'}"},
      {"a { background: url( img/a b.png ) no-repeat }", "a{background:url( img/a b.png ) no-repeat}"},
      {"a{background:URL(data:image/svg+xml;utf8,<svg/>)}", "a{background:URL(data:image/svg+xml;utf8,<svg/>)}"},
      {".\\31 0 .x { }", ".\\31 0 .x{}"},  // the escape keeps its space
      {"@import url(\"x.css\") screen ;", "@import url(\"x.css\") screen;"},
      {"@font-face { font-family: \"A B\"; src: url(a.woff2) format(\"woff2\") }",
       "@font-face{font-family:\"A B\";src:url(a.woff2) format(\"woff2\")}"},
      {"@keyframes k { from { opacity: 0 } 50.5% { opacity: .5 } }", "@keyframes k{from{opacity:0}50.5%{opacity:.5}}"},
      {"a { grid-template-areas: \"a b\" \"c d\"; }", "a{grid-template-areas:\"a b\" \"c d\"}"},
      {".card { &:hover { color: red } .x & { y: z } }", ".card{&:hover{color:red}.x &{y:z}}"},
      {"", ""},
  };
  for (const auto& [input, expected] : cases) {
    auto result = minify_css(input);
    ASSERT_TRUE(result.has_value()) << input;
    EXPECT_EQ(*result, expected) << input;
  }
}

TEST(CssMinifier, RejectsWhatItCannotReadSafely) {
  for (const char* input : {"a { color: red", "a { content: \"open }", "a { content: 'line\nbreak' }",
                            "/* open comment", "a { b: url(x.png }", "a ) {}"}) {
    EXPECT_FALSE(minify_css(input).has_value()) << input;
    std::string out = "kept";
    EXPECT_FALSE(minify_css_into(input, out));
    EXPECT_EQ(out, "kept");
  }
}

}  // namespace
}  // namespace folvaren
