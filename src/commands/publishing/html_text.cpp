#include "commands/publishing/html_text.h"

namespace folvaren {
namespace {

// What each byte is to the writer: most are copied as they are, and runs of
// them are appended in one piece.
enum ByteClass : unsigned char { kPlain, kSpace, kTextSpecial, kAttributeSpecial, kBothSpecial };

struct ByteClasses {
  unsigned char of[256] = {};
  constexpr ByteClasses() {
    of[static_cast<unsigned char>(' ')] = of[static_cast<unsigned char>('\n')] = kSpace;
    of[static_cast<unsigned char>('\t')] = of[static_cast<unsigned char>('\r')] = kSpace;
    of[static_cast<unsigned char>('\f')] = kSpace;
    of[static_cast<unsigned char>('<')] = of[static_cast<unsigned char>('>')] = kTextSpecial;
    of[static_cast<unsigned char>('"')] = kAttributeSpecial;
    of[static_cast<unsigned char>('&')] = of[0xC2] = kBothSpecial;
  }
};
constexpr ByteClasses kClasses;

bool ends_with_space(const std::string& out) { return !out.empty() && is_html_space(out.back()); }

// The reference for the special byte at `text[i]`, and how many bytes it
// replaces; nothing for a 0xC2 that does not begin a no-break space.
std::string_view reference_at(std::string_view text, size_t i, size_t& replaced) {
  replaced = 1;
  switch (text[i]) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default:
      if (i + 1 < text.size() && text[i + 1] == '\xA0') {
        replaced = 2;
        return "&nbsp;";
      }
      return {};
  }
}

bool is_special(unsigned char byte_class, bool attribute) {
  return byte_class == kBothSpecial || byte_class == (attribute ? kAttributeSpecial : kTextSpecial);
}

// Appends `text` with its special bytes as references (none when `raw`) and,
// when `collapse`, each run of white space as one space (a leading run as
// nothing when `out` already ends with white space).
void append(std::string_view text, bool raw, bool collapse, bool attribute, std::string& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t flushed = 0;  // text[flushed, i) is still to be appended as it is
  size_t i = 0;
  if (collapse && n > 0 && kClasses.of[bytes[0]] == kSpace) {
    while (i < n && kClasses.of[bytes[i]] == kSpace) ++i;
    if (!ends_with_space(out)) out += ' ';
    flushed = i;
  }
  while (i < n) {
    const unsigned char c = kClasses.of[bytes[i]];
    if (c == kPlain) {
      ++i;
      continue;
    }
    if (c == kSpace) {
      if (!collapse || (bytes[i] == ' ' && (i + 1 == n || kClasses.of[bytes[i + 1]] != kSpace))) {
        ++i;  // kept, or already a single space
        continue;
      }
      out.append(text.data() + flushed, i - flushed);
      out += ' ';
      while (i < n && kClasses.of[bytes[i]] == kSpace) ++i;
      flushed = i;
      continue;
    }
    size_t replaced;
    const std::string_view reference =
        raw || !is_special(c, attribute) ? std::string_view() : reference_at(text, i, replaced);
    if (reference.empty()) {
      ++i;
      continue;
    }
    out.append(text.data() + flushed, i - flushed);
    out += reference;
    i += replaced;
    flushed = i;
  }
  out.append(text.data() + flushed, n - flushed);
}

}  // namespace

void append_text(std::string_view text, TextEscape escape, std::string& out) {
  append(text, escape == TextEscape::kRaw, false, false, out);
}

void append_attribute_value(std::string_view value, std::string& out) { append(value, false, false, true, out); }

void append_collapsed_text(std::string_view text, TextEscape escape, std::string& out) {
  append(text, escape == TextEscape::kRaw, true, false, out);
}

}  // namespace folvaren
