#pragma once
// Escaping and white-space collapsing of text written by the HTML writer.
#include <string>
#include <string_view>

namespace folvaren {

// HTML white space: tab, line feed, form feed, carriage return, space. The
// no-break space is not among them: it is kept and written as "&nbsp;".
inline bool is_html_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

enum class TextEscape {
  kEscaped,  // "&", "<", ">" and U+00A0 as references
  kRaw,      // contents of raw-text elements, written as they are
};

// Appends the text with "&", "<", ">" and U+00A0 escaped (or unchanged when raw).
void append_text(std::string_view text, TextEscape escape, std::string& out);

// Appends an attribute value with "&", U+00A0 and '"' escaped.
void append_attribute_value(std::string_view value, std::string& out);

// Appends one text node with its runs of white space collapsed to one space;
// a leading run is dropped when `out` already ends with white space.
void append_collapsed_text(std::string_view text, TextEscape escape, std::string& out);

}  // namespace folvaren
