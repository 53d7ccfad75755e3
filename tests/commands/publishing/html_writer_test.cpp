#include "commands/publishing/html_writer.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include "commands/publishing/html/document.h"

namespace folvaren {
namespace {

constexpr std::string_view kHead = "<!DOCTYPE html><html><head></head><body>";
constexpr std::string_view kTail = "</body></html>";

// The body's serialisation, for inputs whose markup all lands in the body.
std::string body_of(std::string_view fragment) {
  std::string page = minify_html_document("<body>" + std::string(fragment));
  EXPECT_TRUE(page.starts_with(kHead)) << page;
  EXPECT_TRUE(page.ends_with(kTail)) << page;
  if (!page.starts_with(kHead) || !page.ends_with(kTail)) return page;
  return page.substr(kHead.size(), page.size() - kHead.size() - kTail.size());
}

struct WriterCase {
  const char* name;
  const char* input;
  const char* body;
};

const WriterCase kWriterCases[] = {
    {"collapses runs of white space", "<p>  Hello\n    world  </p>", "<p> Hello world </p>"},
    {"drops comments and white space after white space", "<div> <!-- note --> </div>", "<div> </div>"},
    {"keeps a lone space between inline elements", "<p>a<b> </b>c</p>", "<p>a<b> </b>c</p>"},
    {"sorts attributes, writes void elements without end tag", "<img src=\"a.png\" alt=\"x\"><br>",
     "<img alt=\"x\" src=\"a.png\"><br>"},
    {"escapes text", "<p>a &lt; b &amp; c &gt; d</p>", "<p>a &lt; b &amp; c &gt; d</p>"},
    {"keeps a no-break space as a reference", "<p>a&nbsp;b &nbsp; c</p>", "<p>a&nbsp;b &nbsp; c</p>"},
    {"escapes attribute values", "<a title='say \"hi\" &amp; &nbsp;go' href=\"?a=1&b=<2>\">x</a>",
     "<a href=\"?a=1&amp;b=<2>\" title=\"say &quot;hi&quot; &amp; &nbsp;go\">x</a>"},
    {"gives attributes without value an empty one", "<script defer src=\"x.js\"></script>",
     "<script defer=\"\" src=\"x.js\"></script>"},
    {"keeps pre text and its line breaks", "<pre>  if (a) {\n    b();\n  }\n</pre>",
     "<pre>  if (a) {\n    b();\n  }\n</pre>"},
    {"keeps white space in elements inside pre", "<pre><code>a\n  <b>b  c</b>\n</code></pre>",
     "<pre><code>a\n  <b>b  c</b>\n</code></pre>"},
    {"restores the line feed the parser drops after <pre>", "<pre>\n\nx</pre>", "<pre>\n\nx</pre>"},
    {"keeps textarea and listing text", "<textarea>a  &lt;\n b</textarea><listing> x\n y</listing>",
     "<textarea>a  &lt;\n b</textarea><listing> x\n y</listing>"},
    {"empties template elements", "<template><p>x</p></template>", "<template></template>"},
    {"writes raw-text elements unescaped", "<noembed>a < b &amp; c</noembed><xmp>1 < 2\n  3</xmp>",
     "<noembed>a < b &amp; c</noembed><xmp>1 < 2\n  3</xmp>"},
    {"collapses other Unicode spaces no more", "<p>a\xE2\x80\x83 b</p>", "<p>a\xE2\x80\x83 b</p>"},
    {"lower-cases unknown elements, sorts their attributes", "<My-Widget Z=1 a=2>t</My-Widget>",
     "<my-widget a=\"2\" z=\"1\">t</my-widget>"},
    {"keeps SVG name case, drops namespace prefixes",
     "<svg viewBox=\"0 0 1 1\"><foreignObject><p>x</p></foreignObject><use xlink:href=\"#a\"/></svg>",
     "<svg viewBox=\"0 0 1 1\"><foreignObject><p>x</p></foreignObject><use href=\"#a\"></use></svg>"},
    {"minifies style sheets", "<style>\n  .a  .b > p { color : red ; }\n</style>",
     "<style>.a .b>p{color :red}</style>"},
    {"keeps a style sheet the minifier rejects", "<style>a { content: \"open</style>",
     "<style>a { content: \"open</style>"},
    {"minifies scripts", "<script>\n  // note\n  const a = 1\n  let b = a + 2;\n</script>",
     "<script>const a=1\nlet b=a+2;</script>"},
    {"minifies JSON data blocks", "<script type=\"application/json\">{ \"a\": [1, 2] }</script>",
     "<script type=\"application/json\">{\"a\":[1,2]}</script>"},
    {"leaves other data blocks alone", "<script type=\"text/x-template\"> <b> it's </b> </script>",
     "<script type=\"text/x-template\"> <b> it's </b> </script>"},
    {"repairs malformed markup", "<p>a<div>b</p>", "<p>a</p><div>b<p></p></div>"},
    {"keeps the line feed after <xmp> as it is", "<xmp>\nfoo</xmp>", "<xmp>\nfoo</xmp>"},
    {"restores the line feed after <textarea> and <listing>", "<textarea>\n\na</textarea><listing>\n\nb</listing>",
     "<textarea>\n\na</textarea><listing>\n\nb</listing>"},
};

// SVG and MathML elements named like HTML raw-text elements hold ordinary
// text: written unescaped, their text would come back as live markup.
const WriterCase kForeignCases[] = {
    {"svg xmp", "<svg><xmp>&lt;img src=x onerror=alert(1)&gt;</xmp></svg>",
     "<svg><xmp>&lt;img src=x onerror=alert(1)&gt;</xmp></svg>"},
    {"svg iframe", "<svg><iframe>&lt;img&gt;</iframe></svg>", "<svg><iframe>&lt;img&gt;</iframe></svg>"},
    {"math noscript", "<math><noscript>&lt;b&gt;x&lt;/b&gt;</noscript></math>",
     "<math><noscript>&lt;b&gt;x&lt;/b&gt;</noscript></math>"},
    {"math noembed and noframes", "<math><noembed>&lt;i&gt;</noembed><noframes>&amp;lt;</noframes></math>",
     "<math><noembed>&lt;i&gt;</noembed><noframes>&amp;lt;</noframes></math>"},
    {"svg script, minified then escaped", "<svg><script>if (a &lt; b) f( '&lt;img&gt;' )</script></svg>",
     "<svg><script>if(a&lt;b)f('&lt;img&gt;')</script></svg>"},
    {"svg style, minified then escaped", "<svg><style>a &gt; b { fill : red }</style></svg>",
     "<svg><style>a&gt;b{fill :red}</style></svg>"},
    {"math style the minifier rejects, escaped", "<math><style>&lt;/style&gt;&lt;img&gt; {</style></math>",
     "<math><style>&lt;/style&gt;&lt;img&gt; {</style></math>"},
    {"svg elements named like void elements keep their end tag", "<svg><link/><source>x</source></svg>",
     "<svg><link></link><source>x</source></svg>"},
};

TEST(HtmlWriter, ForeignElementsNamedLikeRawTextElementsAreEscaped) {
  for (const auto& c : kForeignCases) EXPECT_EQ(body_of(c.input), c.body) << c.name;
}

// Publishing a published page changes nothing more.
TEST(HtmlWriter, PublishingIsStable) {
  const char* kPages[] = {
      "<xmp>\nfoo</xmp><pre>\n\nbar</pre><textarea>\nbaz</textarea><listing>\nqux</listing>",
      "<p>  a <b> b </b> <!-- c --> d&nbsp;e</p><svg><xmp>&lt;img&gt;</xmp><style>a&gt;b{}</style></svg>",
      "<noembed>a < b</noembed><listing>\n\nx</listing>",
  };
  for (const char* page : kPages) {
    const std::string once = minify_html_document(page);
    EXPECT_EQ(minify_html_document(once), once) << page;
  }
}

TEST(HtmlWriter, Cases) {
  for (const auto& c : kWriterCases) EXPECT_EQ(body_of(c.input), c.body) << c.name;
}

TEST(HtmlWriter, DocumentTypeAndHeadAreNormalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"<html lang=\"fr\"><head><title> T </title></head><body></body></html>",
       "<!DOCTYPE html><html lang=\"fr\"><head><title> T </title></head><body></body></html>"},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<!-- before --><html><body>x</body></html>\n"
       "<!-- after -->",
       "<!DOCTYPE html><html><head></head><body>x </body></html>"},
      {"", "<!DOCTYPE html><html><head></head><body></body></html>"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(minify_html_document(input), expected) << input;
}

TEST(HtmlWriter, DeepNestingDoesNotExhaustTheStack) {
  // 20000 levels written on a thread with a 256 KiB stack: a writer that
  // recursed once per level would overflow it.
  constexpr int kDepth = 20000;
  std::string page = "<body>";
  for (int i = 0; i < kDepth; ++i) page += "<span>";
  page += "x";
  const html::Document parsed(page);
  struct Work {
    const html::Node* root;
    std::string out;
  } work{&parsed.root(), {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  auto run = [](void* data) -> void* {
    auto* w = static_cast<Work*>(data);
    write_minified_element(*w->root, w->out);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);

  std::string expected = "<html><head></head><body>";
  for (int i = 0; i < kDepth; ++i) expected += "<span>";
  expected += "x";
  for (int i = 0; i < kDepth; ++i) expected += "</span>";
  expected += "</body></html>";
  EXPECT_EQ(work.out, expected);
}

}  // namespace
}  // namespace folvaren
