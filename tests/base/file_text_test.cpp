/*
 * Checks the two helpers for text that may not be UTF-8: is_valid_utf8 accepts or refuses a byte
 * string, and displayed_path makes a path printable.
 */
#include "base/file_text.h"

#include <gtest/gtest.h>

namespace {

using folvaren::displayed_path;
using folvaren::is_valid_utf8;

TEST(Utf8, WellFormedAndMalformedSequences) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},
      {"plain ascii", true},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x97\xBA", true},  // é € and a map emoji
      {"\xF4\x8F\xBF\xBF", true},                      // U+10FFFF
      {"\xE9t\xE9", false},                            // Latin-1
      {"\xC0\xAF", false},                             // overlong "/"
      {"\xE0\x80\xAF", false},                         // overlong, three bytes
      {"\xED\xA0\x80", false},                         // surrogate
      {"\xF4\x90\x80\x80", false},                     // above U+10FFFF
      {"\xE2\x82", false},                             // cut short
      {"\x80", false},                                 // lone continuation byte
  };
  // PrintToString escapes the bytes, so a failure message stays readable for malformed input.
  for (const auto& [bytes, valid] : cases) EXPECT_EQ(is_valid_utf8(bytes), valid) << ::testing::PrintToString(bytes);
}

// Valid text passes unchanged. Each stray E9 becomes one U+FFFD (EF BF BD), and the "t" between
// them survives although E9 would start a three-byte sequence.
TEST(DisplayedPath, ReplacesBytesThatAreNotUtf8) {
  EXPECT_EQ(displayed_path("/home/\xC3\xA9l\xC3\xA8ve/themes"), "/home/\xC3\xA9l\xC3\xA8ve/themes");
  EXPECT_EQ(displayed_path("/tmp/\xE9t\xE9"), "/tmp/\xEF\xBF\xBDt\xEF\xBF\xBD");
}

}  // namespace
