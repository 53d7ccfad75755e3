/*
 * Turns one reference starting at an ampersand into UTF-8 and reports how many bytes it spanned. A
 * "#" leads to the numeric decoder; otherwise the run of letters and digits is looked up in a
 * sorted table, first whole with its semicolon, then by ever shorter prefixes without one. Both
 * paths append only once the outcome is certain, so a result of 0 leaves the output as it was.
 */
#include "commands/publishing/html/character_references.h"

#include <algorithm>
#include <iterator>

namespace folvaren::html {
namespace {

struct NamedReference {
  std::string_view name;  // without "&", with ";" where the reference needs one
  std::string_view text;
};

// Has to stay sorted by name in byte order, because find_named searches it by halves.
constexpr NamedReference kNamed[] = {
#include "commands/publishing/html/named_references.inc"
};

// Names without ";" are at most this long.
constexpr size_t kLongestLegacyName = 6;

bool is_alphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

const NamedReference* find_named(std::string_view name) {
  auto found = std::lower_bound(std::begin(kNamed), std::end(kNamed), name,
                                [](const NamedReference& r, std::string_view n) { return r.name < n; });
  return found != std::end(kNamed) && found->name == name ? found : nullptr;
}

// Code points 0x80 to 0x9F read as windows-1252.
constexpr char32_t kC1Replacements[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                          0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

size_t decode_numeric(std::string_view text, size_t at, std::string& out) {
  size_t i = at + 2;  // after "&#"
  const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
  if (hex) ++i;
  const size_t digits = i;
  char32_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (hex && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      break;
    }
    // Stops at 0x110000, one past the last code point: a long run of digits cannot wrap round to a
    // valid value, and 0x110000 * 16 + 15 still fits in 32 bits.
    value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
  }
  if (i == digits) return 0;  // "&#" or "&#x" without digits is text
  if (i < text.size() && text[i] == ';') ++i;
  // Zero, surrogates and values out of range become U+FFFD but still consume their digits.
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    value = 0xFFFD;
  } else if (value >= 0x80 && value <= 0x9F) {
    // "&#128;" gives index 0 and so 0x20AC, the euro sign.
    value = kC1Replacements[value - 0x80];
  }
  append_utf8(value, out);
  return i - at;
}

}  // namespace

// The caller must pass a valid code point, as decode_numeric does by replacing surrogates and
// large values first. 0x20AC takes the three-byte branch and gives E2 82 AC.
void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

size_t decode_character_reference(std::string_view text, size_t at, bool in_attribute, std::string& out) {
  if (at + 1 >= text.size()) return 0;
  if (text[at + 1] == '#') return decode_numeric(text, at, out);
  size_t end = at + 1;
  while (end < text.size() && is_alphanumeric(text[end])) ++end;
  if (end == at + 1) return 0;
  const std::string_view run = text.substr(at + 1, end - at - 1);
  if (end < text.size() && text[end] == ';') {
    // The length end - at takes in the semicolon, which is part of the name in the table.
    if (const NamedReference* full = find_named(text.substr(at + 1, end - at))) {
      out += full->text;
      return end + 1 - at;
    }
  }
  // The longest name without ";" that begins the run.
  for (size_t length = std::min(run.size(), kLongestLegacyName); length >= 2; --length) {
    const NamedReference* legacy = find_named(run.substr(0, length));
    if (legacy == nullptr) continue;
    const size_t after = at + 1 + length;
    // Gives up instead of trying a shorter name, so "&copy=2" inside a link's query string stays
    // as written.
    if (in_attribute && after < text.size() && (text[after] == '=' || is_alphanumeric(text[after]))) return 0;
    out += legacy->text;
    return length + 1;
  }
  return 0;
}

}  // namespace folvaren::html
