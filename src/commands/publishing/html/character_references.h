#pragma once
// Character references ("&amp;", "&#x3C;", "&not") as the tokenizer reads them.
#include <string>
#include <string_view>

namespace folvaren::html {

// Decodes the reference that starts with the "&" at `text[at]`, appending its
// characters to `out`, and returns the number of bytes it spans; returns 0,
// appending nothing, when no reference starts there (the "&" is then text).
// In attribute values, a named reference without ";" followed by "=" or a
// letter or digit is text too.
size_t decode_character_reference(std::string_view text, size_t at, bool in_attribute, std::string& out);

// Appends the code point in UTF-8.
void append_utf8(char32_t code_point, std::string& out);

}  // namespace folvaren::html
