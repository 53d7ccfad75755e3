#include "commands/publishing/css_minifier.h"

#include <vector>

namespace folvaren {
namespace {

bool is_css_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters that are tokens of their own; everything else (names, numbers,
// operators such as '+', '*', '/', '=') is part of a word.
bool is_punctuation(char c) {
  switch (c) {
    // clang-format off
    case '{': case '}': case '(': case ')': case '[': case ']':
    case ';': case ':': case ',': case '>': case '~': case '!':
      return true;
    default:
      return false;
      // clang-format on
  }
}

// White space after these is never needed...
bool space_free_after(char c) {
  switch (c) {
    // clang-format off
    case '{': case '}': case '(': case '[': case ';': case ':': case ',': case '>': case '~': case '!':
      return true;
    default:
      return false;
      // clang-format on
  }
}

// ...nor before these. ('(' and '[' are absent: "and (" and "a [x]" need it.)
bool space_free_before(char c) {
  switch (c) {
    // clang-format off
    case '{': case '}': case ')': case ']': case ';': case ',': case '>': case '~': case '!':
      return true;
    default:
      return false;
      // clang-format on
  }
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

class CssMinifier {
 public:
  CssMinifier(std::string_view css, std::string& out) : css_(css), out_(out) {}

  bool run() {
    while (i_ < css_.size()) {
      const char c = css_[i_];
      if (is_css_space(c)) {
        while (i_ < css_.size() && is_css_space(css_[i_])) ++i_;
        space_pending_ = true;
      } else if (c == '/' && next_is('*')) {
        size_t end = css_.find("*/", i_ + 2);
        if (end == std::string_view::npos) return false;
        i_ = end + 2;
        comment_pending_ = true;
      } else if (c == '"' || c == '\'') {
        size_t start = i_;
        if (!skip_string(c)) return false;
        emit_word(css_.substr(start, i_ - start));
      } else if (is_punctuation(c)) {
        if (!emit_punctuation(c)) return false;
        ++i_;
      } else {
        size_t start = i_;
        skip_word();
        std::string_view word = css_.substr(start, i_ - start);
        if (equals_ignoring_case(word, "url") && i_ < css_.size() && css_[i_] == '(' && unquoted_url_follows()) {
          size_t close = url_end();
          if (close == std::string_view::npos) return false;
          i_ = close + 1;
          word = css_.substr(start, i_ - start);
        }
        emit_word(word);
      }
    }
    return brackets_.empty();
  }

 private:
  bool next_is(char c) const { return i_ + 1 < css_.size() && css_[i_ + 1] == c; }

  // Moves past a string; false when it ends at a raw line break or the end.
  bool skip_string(char quote) {
    ++i_;
    while (i_ < css_.size()) {
      const char c = css_[i_];
      if (c == quote) {
        ++i_;
        return true;
      }
      if (c == '\n' || c == '\r' || c == '\f') return false;
      i_ += (c == '\\') ? 2 : 1;
    }
    return false;
  }

  // An escape: a backslash and up to six hex digits with one optional white
  // space (part of the escape), or a backslash and any other character.
  void skip_escape() {
    ++i_;
    if (i_ >= css_.size()) return;
    if (!is_hex(css_[i_])) {
      if (css_[i_] != '\n') ++i_;
      return;
    }
    for (int digits = 0; digits < 6 && i_ < css_.size() && is_hex(css_[i_]); ++digits) ++i_;
    if (i_ < css_.size() && is_css_space(css_[i_])) {
      if (css_[i_] == '\r' && next_is('\n')) ++i_;
      ++i_;
    }
  }

  void skip_word() {
    while (i_ < css_.size()) {
      const char c = css_[i_];
      if (is_css_space(c) || is_punctuation(c) || c == '"' || c == '\'' || (c == '/' && next_is('*'))) return;
      if (c == '\\') {
        skip_escape();
      } else {
        ++i_;
      }
    }
  }

  bool unquoted_url_follows() const {
    size_t k = i_ + 1;
    while (k < css_.size() && is_css_space(css_[k])) ++k;
    return k < css_.size() && css_[k] != '"' && css_[k] != '\'';
  }

  // Index of the ')' closing the unquoted url whose '(' is at i_.
  size_t url_end() const {
    for (size_t k = i_ + 1; k < css_.size(); ++k) {
      if (css_[k] == '\\') {
        ++k;
      } else if (css_[k] == ')') {
        return k;
      }
    }
    return std::string_view::npos;
  }

  void separate_before(char first, bool is_punct) {
    const bool after_punct = last_ != kWord;
    if (space_pending_) {
      const bool needed =
          last_ != kNothing && !(after_punct && space_free_after(last_)) && !(is_punct && space_free_before(first));
      if (needed) out_ += ' ';
    } else if (comment_pending_ && last_ == kWord && !is_punct) {
      out_ += "/**/";  // without it the two words would run together
    }
    space_pending_ = comment_pending_ = false;
  }

  void emit_word(std::string_view word) {
    separate_before(word.front(), false);
    out_ += word;
    last_ = kWord;
  }

  bool emit_punctuation(char c) {
    if (c == '}' && last_ == ';') {
      out_.pop_back();  // the last declaration needs no semicolon
      last_ = kNothing;
      space_pending_ = comment_pending_ = false;
    }
    separate_before(c, true);
    if (c == '{' || c == '(' || c == '[') brackets_.push_back(c);
    if (c == '}' || c == ')' || c == ']') {
      const char open = c == '}' ? '{' : c == ')' ? '(' : '[';
      if (brackets_.empty() || brackets_.back() != open) return false;
      brackets_.pop_back();
    }
    out_ += c;
    last_ = c;
    return true;
  }

  static constexpr char kNothing = '\0';
  static constexpr char kWord = '\1';

  std::string_view css_;
  std::string& out_;
  size_t i_ = 0;
  char last_ = kNothing;  // kNothing, kWord or the punctuation character
  bool space_pending_ = false;
  bool comment_pending_ = false;
  std::vector<char> brackets_;
};

}  // namespace

bool minify_css_into(std::string_view css, std::string& out) {
  const size_t mark = out.size();
  if (CssMinifier(css, out).run()) return true;
  out.resize(mark);
  return false;
}

std::optional<std::string> minify_css(std::string_view css) {
  std::string out;
  out.reserve(css.size());
  if (!minify_css_into(css, out)) return std::nullopt;
  return out;
}

}  // namespace folvaren
