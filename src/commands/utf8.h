#pragma once
// UTF-8 checks for text read from disk and for names handed to the web
// interface, whose JSON must be valid Unicode.
#include <string>
#include <string_view>

namespace folvaren {

// Strict check: no overlong forms, no surrogates, nothing above U+10FFFF.
// NUL is a valid character.
bool is_valid_utf8(std::string_view bytes);

// The text with each invalid part replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace folvaren
