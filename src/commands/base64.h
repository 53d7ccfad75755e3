#pragma once
// Base64 with the standard alphabet (A-Z, a-z, 0-9, '+', '/'), without '='
// padding and without line breaks: the form the editor turns into data URLs.
#include <cstddef>
#include <string>
#include <string_view>

namespace folvaren {

std::string encode_base64_unpadded(std::string_view bytes);

// The same text for bytes that come piece by piece (a file as it is read),
// written straight into one string: no copy of the bytes themselves is kept.
class Base64Writer {
 public:
  // `expected_bytes` makes room for the text of that many bytes at once.
  explicit Base64Writer(std::size_t expected_bytes = 0);
  void add(std::string_view bytes);
  // The text of every byte added; the writer is spent.
  std::string finish() &&;

 private:
  void make_room(std::size_t bytes);

  std::string out_;
  std::size_t written_ = 0;
  int state_ = 0;
  int save_ = 0;
};

}  // namespace folvaren
