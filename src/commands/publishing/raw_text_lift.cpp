#include "commands/publishing/raw_text_lift.h"

#include "base/file_text.h"

namespace folvaren {
namespace {

constexpr size_t kNone = std::string_view::npos;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool ends_tag_name(char c) { return is_space(c) || c == '/' || c == '>'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when `page` holds `name` (lower case) at `at`, in any case, followed
// by a character that ends a tag name.
bool tag_name_at(std::string_view page, size_t at, std::string_view name) {
  if (at + name.size() >= page.size()) return false;
  for (size_t k = 0; k < name.size(); ++k) {
    if (lower(page[at + k]) != name[k]) return false;
  }
  return ends_tag_name(page[at + name.size()]);
}

// Index of the '>' that ends a start tag whose attributes begin at `i`,
// following the tokenizer's attribute states; kNone at the end of the page.
size_t start_tag_end(std::string_view page, size_t i) {
  while (i < page.size()) {
    // Before an attribute name: white space and '/' are skipped.
    while (i < page.size() && (is_space(page[i]) || page[i] == '/')) ++i;
    if (i >= page.size()) return kNone;
    if (page[i] == '>') return i;
    // The name (a leading '=' belongs to it).
    ++i;
    while (i < page.size() && !is_space(page[i]) && page[i] != '/' && page[i] != '>' && page[i] != '=') ++i;
    while (i < page.size() && is_space(page[i])) ++i;
    if (i >= page.size() || page[i] != '=') continue;
    // The value.
    ++i;
    while (i < page.size() && is_space(page[i])) ++i;
    if (i >= page.size()) return kNone;
    if (page[i] == '"' || page[i] == '\'') {
      const size_t close = page.find(page[i], i + 1);
      if (close == kNone) return kNone;
      i = close + 1;
    } else if (page[i] != '>') {
      while (i < page.size() && !is_space(page[i]) && page[i] != '>') ++i;
    }
  }
  return kNone;
}

// Index of the "</name" that ends raw text starting at `i`, or kNone.
size_t end_tag_start(std::string_view page, size_t i, std::string_view name) {
  for (size_t at = page.find("</", i); at != kNone; at = page.find("</", at + 2)) {
    if (tag_name_at(page, at + 2, name)) return at;
  }
  return kNone;
}

// The text as the parser reads it: CR LF and lone CR become LF, NUL becomes
// U+FFFD.
std::string as_parsed(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (size_t k = 0; k < raw.size(); ++k) {
    const char c = raw[k];
    if (c == '\r') {
      text += '\n';
      if (k + 1 < raw.size() && raw[k + 1] == '\n') ++k;
    } else if (c == '\0') {
      text += "\xEF\xBF\xBD";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

LiftedPage lift_raw_texts(std::string_view page) {
  struct Span {
    size_t tag;
    size_t body;
    size_t body_end;
  };
  std::vector<Span> spans;
  size_t lifted_bytes = 0;
  size_t i = 0;
  for (size_t lt = page.find('<', i); lt != kNone; lt = page.find('<', i)) {
    i = lt + 1;
    std::string_view name;
    if (tag_name_at(page, lt + 1, "script")) {
      name = "script";
    } else if (tag_name_at(page, lt + 1, "style")) {
      name = "style";
    } else {
      continue;
    }
    const size_t tag_end = start_tag_end(page, lt + 1 + name.size());
    if (tag_end == kNone) break;
    const size_t body = tag_end + 1;
    const size_t body_end = end_tag_start(page, body, name);
    if (body_end == kNone) break;
    i = body_end;
    const std::string_view raw = page.substr(body, body_end - body);
    // Scripts with "<!--" have escaped states whose end is not simply the
    // first end tag; text that is not UTF-8 is repaired by the parser.
    if (raw.empty() || (name == "script" && raw.find("<!--") != kNone) || !is_valid_utf8(raw)) continue;
    spans.push_back({lt, body, body_end});
    lifted_bytes += raw.size();
  }

  LiftedPage lifted;
  // Copying the page costs more than the parser's reading of a few scripts.
  if (lifted_bytes * 16 < page.size()) return lifted;
  lifted.markup.reserve(page.size() - lifted_bytes);
  size_t copied = 0;  // page[0, copied) is in the markup or lifted
  for (const Span& span : spans) {
    lifted.markup.append(page.substr(copied, span.body - copied));
    const size_t tag_length = span.body - span.tag;
    lifted.texts.push_back({lifted.markup.size() - tag_length, tag_length,
                            as_parsed(page.substr(span.body, span.body_end - span.body))});
    copied = span.body_end;
  }
  lifted.markup.append(page.substr(copied));
  return lifted;
}

}  // namespace folvaren
