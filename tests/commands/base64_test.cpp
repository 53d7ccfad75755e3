/*
 * Checks the base64 encoder in its two forms, a function for a whole text and a writer fed piece
 * by piece. The function is held against fixed examples and the writer against the function, so a
 * fault in the function would show in the examples first. Output uses the standard alphabet
 * without padding or line breaks.
 */
#include "commands/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace folvaren {
namespace {

std::string all_byte_values() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(Base64, PiecesGiveTheTextOfTheWhole) {
  // A file is encoded as it is read, in pieces of any length.
  const std::string bytes = all_byte_values() + all_byte_values();
  // Pieces of 1, 2 and 7 bytes end inside a group of three, so the writer must carry the rest over
  // to the next call. The expected size is tried as 0 and exact and must not change the text.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, bytes.size()}) {
    for (const std::size_t expected : {std::size_t{0}, bytes.size()}) {
      Base64Writer writer(expected);
      // substr shortens the last piece: 512 bytes in sevens leave one byte after 73 pieces.
      for (std::size_t at = 0; at < bytes.size(); at += piece) writer.add(std::string_view(bytes).substr(at, piece));
      EXPECT_EQ(std::move(writer).finish(), encode_base64_unpadded(bytes)) << piece << " " << expected;
    }
  }
  EXPECT_EQ(Base64Writer().finish(), "");
}

TEST(Base64, StandardAlphabetWithoutPaddingOrLineBreaks) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg"},
      {"fo", "Zm8"},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg"},
      {"fooba", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy"},
      {std::string(1, '\0'), "AA"},
      // Longer than one line of the line-breaking encoders (76 characters).
      {std::string(60, '\xFF'), std::string(80, '/')},
      {all_byte_values(),
       "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+"
       "P0BBQkNERUZHSElKS0xNTk9QUVJTVF"
       "VWV1hZWltcXV5fYGFiY2RlZmdoaWprbG1ub3BxcnN0dXZ3eHl6e3x9fn+"
       "AgYKDhIWGh4iJiouMjY6PkJGSk5SVlpeYmZqbnJ2en6ChoqOkpaanqKmq"
       "q6ytrq+wsbKztLW2t7i5uru8vb6/wMHCw8TFxsfIycrLzM3Oz9DR0tPU1dbX2Nna29zd3t/g4eLj5OXm5+jp6uvs7e7v8PHy8/T19vf4+fr7/"
       "P3+/w"},
  };
  for (const auto& [bytes, encoded] : cases) {
    EXPECT_EQ(encode_base64_unpadded(bytes), encoded) << bytes.size() << " bytes";
  }
}

TEST(Base64, LargeInputEncodesWhole) {
  // The size is two more than a multiple of three, so the text ends in a short group.
  const std::string bytes(3 * 1024 * 1024 + 2, 'M');
  const std::string encoded = encode_base64_unpadded(bytes);
  // This is 4n/3 rounded up: 3145730 bytes give 1048576 groups of four characters plus three,
  // 4194307 in all.
  EXPECT_EQ(encoded.size(), (bytes.size() * 4 + 2) / 3);
  EXPECT_EQ(encoded.find_first_of("=\r\n"), std::string::npos);
  EXPECT_EQ(encoded.substr(0, 4), "TU1N");
  EXPECT_EQ(encoded.substr(encoded.size() - 3), "TU0");
}

}  // namespace
}  // namespace folvaren
