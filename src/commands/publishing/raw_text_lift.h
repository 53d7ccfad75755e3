#pragma once
// The parser reads the contents of script and style elements one character at
// a time, which makes pages of mostly scripts and style sheets slow to parse.
// Lifting those contents out before parsing, and putting them back while
// writing, avoids that. A lift is only a guess made without parsing: each one
// must be confirmed by the parse finding a script or style element exactly at
// the lifted start tag; otherwise the page is parsed as it is.
#include <string>
#include <string_view>
#include <vector>

#include <gumbo.h>

namespace folvaren {

struct LiftedText {
  size_t tag_offset;  // of the start tag in the lifted markup
  size_t tag_length;
  std::string text;   // as the parser would have read it (line breaks as LF)
  bool placed = false;
};

struct LiftedPage {
  std::string markup;  // the page with the lifted contents taken out
  std::vector<LiftedText> texts;  // in order of tag_offset
};

// Lifts nothing (no texts, empty markup) when the contents are too small a
// share of the page to be worth a copy of it.
LiftedPage lift_raw_texts(std::string_view page);

}  // namespace folvaren
