#include "commands/publishing/html_text.h"

namespace folvaren {
namespace {

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Appends text, replacing the bytes for which `reference` gives a text.
template <class Reference>
void append_with_references(std::string_view text, std::string& out, Reference reference) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string_view replacement = reference(text, i);
    if (replacement.empty()) continue;
    out.append(text.data() + start, i - start);
    out += replacement;
    if (replacement == "&nbsp;") ++i;  // two bytes replaced
    start = i + 1;
  }
  out.append(text.data() + start, text.size() - start);
}

std::string_view no_break_space_at(std::string_view text, size_t i) {
  return text.substr(i, 2) == kNoBreakSpace ? "&nbsp;" : "";
}

bool ends_with_space(const std::string& out) { return !out.empty() && is_html_space(out.back()); }

}  // namespace

void append_text(std::string_view text, TextEscape escape, std::string& out) {
  if (escape == TextEscape::kRaw) {
    out += text;
    return;
  }
  append_with_references(text, out, [](std::string_view t, size_t i) -> std::string_view {
    switch (t[i]) {
      case '&': return "&amp;";
      case '<': return "&lt;";
      case '>': return "&gt;";
      case '\xC2': return no_break_space_at(t, i);
      default: return "";
    }
  });
}

void append_attribute_value(std::string_view value, std::string& out) {
  append_with_references(value, out, [](std::string_view t, size_t i) -> std::string_view {
    switch (t[i]) {
      case '&': return "&amp;";
      case '"': return "&quot;";
      case '\xC2': return no_break_space_at(t, i);
      default: return "";
    }
  });
}

void append_collapsed_text(std::string_view text, TextEscape escape, std::string& out) {
  size_t i = 0;
  bool first_word = true;
  while (i < text.size()) {
    size_t word = i;
    while (word < text.size() && is_html_space(text[word])) ++word;
    if (word > i) {
      // A run of white space: one space, unless it opens the text and the
      // output already ends with white space.
      if (!(first_word && ends_with_space(out))) out += ' ';
    }
    if (word == text.size()) break;
    size_t end = word;
    while (end < text.size() && !is_html_space(text[end])) ++end;
    append_text(text.substr(word, end - word), escape, out);
    first_word = false;
    i = end;
  }
}

}  // namespace folvaren
