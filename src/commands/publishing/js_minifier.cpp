/*
 * Rewrites a script token by token in a single pass, appending to the caller's string. Each step
 * either records pending white space or a pending line break, or scans one token and emits it.
 * Emitting first decides, from the previous and the next token, whether a line break, a space or
 * nothing goes between them, and then copies the token unchanged. The previous token and two
 * bracket stacks are shared state that tells a regular expression from a division and a template's
 * closing brace from an ordinary one.
 */
#include "commands/publishing/js_minifier.h"

#include <array>
#include <vector>

namespace folvaren {
namespace {

// A template literal is split at its interpolations, so a kTemplate token may be only a piece of
// one: `a${b}c` gives "`a${", the word "b" and "}c`".
enum class Kind { kWord, kNumber, kString, kTemplate, kRegex, kPunct };

// The text is a view into the script, so a token is valid only while the script's buffer is.
struct Token {
  Kind kind;
  std::string_view text;
};

// Byte length of the white-space character at s[i] (line terminators
// excluded), or 0.
size_t space_length(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || c == '\t' || c == '\v' || c == '\f') return 1;
  // No byte from 0x80 to 0xC1 starts a valid UTF-8 sequence, and the ASCII spaces are already
  // handled.
  if (c < 0xC2) return 0;
  const auto b = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0; };
  if (c == 0xC2 && b(1) == 0xA0) return 2;                                    // U+00A0
  if (c == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return 3;                    // U+FEFF
  if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;                    // U+1680
  if (c == 0xE2 && b(1) == 0x80 && (b(2) <= 0x8A || b(2) == 0xAF)) return 3;  // U+2000-200A, U+202F
  if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;                    // U+205F
  if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;                    // U+3000
  return 0;
}

// Byte length of the line terminator at s[i], or 0.
size_t line_terminator_length(std::string_view s, size_t i) {
  const char c = s[i];
  if (c == '\n' || c == '\r') return 1;
  // U+2028 and U+2029, which JavaScript treats as line terminators.
  if (c == '\xE2' && i + 2 < s.size() && s[i + 1] == '\x80' && (s[i + 2] == '\xA8' || s[i + 2] == '\xA9')) return 3;
  return 0;
}

bool is_ascii_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Characters that may join with a neighbouring identifier or number.
bool is_word_char(char c) { return is_ascii_word_char(c) || c == '\\' || static_cast<unsigned char>(c) >= 0x80; }

// Length of the punctuator at the start of `rest` (longest match).
size_t punctuator_length(std::string_view rest) {
  // Reading past the end gives NUL, which matches no operator character, so an operator cut off by
  // the end gets its shorter length. `rest` itself must not be empty.
  const auto at = [&](size_t k) { return k < rest.size() ? rest[k] : '\0'; };
  const char c = rest[0];
  switch (c) {
    case '.': return at(1) == '.' && at(2) == '.' ? 3 : 1;
    case '?':
      if (at(1) == '?') return at(2) == '=' ? 3 : 2;
      return at(1) == '.' && !(at(2) >= '0' && at(2) <= '9') ? 2 : 1;  // "?.5" is "?" ".5"
    case '=':
      if (at(1) == '>') return 2;
      [[fallthrough]];
    case '!':
      if (at(1) != '=') return 1;
      return at(2) == '=' ? 3 : 2;
    case '<':
      if (at(1) == '<') return at(2) == '=' ? 3 : 2;
      return at(1) == '=' ? 2 : 1;
    case '>':
      if (at(1) == '>') {
        // The longest form has to be tried first: ">>>=" gives 4, ">>>" 3, ">>=" 3 and ">>" 2.
        if (at(2) == '>') return at(3) == '=' ? 4 : 3;
        return at(2) == '=' ? 3 : 2;
      }
      return at(1) == '=' ? 2 : 1;
    case '+':
    // "a+++b" therefore reads as "a", "++", "+", "b".
    case '-': return at(1) == c || at(1) == '=' ? 2 : 1;
    case '*':
    case '&':
    case '|':
      if (at(1) == c) return at(2) == '=' ? 3 : 2;  // ** **= && &&= || ||=
      return at(1) == '=' ? 2 : 1;
    case '/':
    case '%':
    case '^': return at(1) == '=' ? 2 : 1;
    default: return 1;
  }
}

// Keywords after which an expression starts (so '/' begins a regular
// expression and '{' an object literal).
bool is_operator_keyword(std::string_view word) {
  // clang-format off
  static constexpr std::array<std::string_view, 15> kWords = {
      "return", "typeof", "instanceof", "in",  "of",    "new",   "delete", "void",
      "throw",  "case",   "do",         "else", "yield", "await", "extends"};
  // clang-format on
  for (auto w : kWords) {
    if (w == word) return true;
  }
  return false;
}

// Tokens after which a line break can be dropped: they cannot end a statement.
bool continues_after(const Token& t) {
  // A piece ending in "${" is followed by an expression, while one ending in a backtick may be the
  // last token of a statement.
  if (t.kind == Kind::kTemplate) return t.text.ends_with("${");
  if (t.kind != Kind::kPunct) return false;
  // These five can end a statement, so a line break after them may stand for a semicolon. After
  // other punctuators it is dropped: "a;\nb" becomes "a;b".
  return !(t.text == ")" || t.text == "]" || t.text == "}" || t.text == "++" || t.text == "--");
}

// Tokens before which a line break can be dropped: they cannot start a
// statement, so no semicolon is ever inserted before them. ('+', '-', '!',
// '(' and the like can: "return\n-1" is not "return-1".)
bool continues_before(const Token& t) {
  // A piece starting with '}' resumes a literal whose interpolation is still open, where no
  // statement can end.
  if (t.kind == Kind::kTemplate) return t.text.front() == '}';
  if (t.kind != Kind::kPunct) return false;
  switch (t.text.front()) {
    // clang-format off
    case ')': case ']': case '}': case ',': case ';': case ':': case '?':
    // '/' is division here, because a regular expression has its own kind and has already been
    // turned down above.
    case '<': case '>': case '*': case '%': case '&': case '|': case '^': case '/':
      return true;
    // clang-format on
    case '.': return t.text != "...";
    // JavaScript forbids a line break before "=>", so one found there is kept rather than silently
    // repaired.
    case '=': return t.text != "=>";
    case '!': return t.text.size() > 1;  // != and !==
    case '+':
    case '-': return t.text.size() == 2 && t.text[1] == '=';
    default: return false;
  }
}

// True when writing the two tokens side by side would change how they read.
bool needs_space(const Token& a, const Token& b) {
  const char last = a.text.back();
  const char first = b.text.front();
  if (is_word_char(last) && (is_word_char(first) || first == '#')) return true;
  // "1 .toFixed()" needs its space, since in "1.toFixed()" the dot would belong to the number.
  if (a.kind == Kind::kNumber && first == '.') return true;
  // "a + +b" becomes "a+ +b"; without the remaining space it would read as "a++b".
  if ((last == '+' || last == '-') && first == last) return true;  // a + +b, a - -b
  if (last == '/' && (first == '/' || first == '*')) return true;  // would open a comment
  if (last == '<' && (first == '!' || first == '/')) return true;  // "<!--", "</script"
  if (a.text.ends_with("--") && first == '>') return true;         // "-->"
  if (last == '?' && first == '.') return true;                    // "?.5" must not read as "?."
  return false;
}

// Good for one run: the position, pending flags and stacks are never reset.
class JsMinifier {
 public:
  // `js` must not view the contents of `out`, because appending can reallocate that string while
  // tokens still point into the script.
  JsMinifier(std::string_view js, std::string& out) : js_(js), out_(out) {}

  void run() {
    if (js_.starts_with("#!")) {
      size_t end = 0;
      while (end < js_.size() && line_terminator_length(js_, end) == 0) ++end;
      out_ += js_.substr(0, end);
      i_ = end;
      have_previous_ = true;
      // The "#!" line counts as the previous token so that separate() keeps the line break after
      // it; otherwise the first statement would run on into that line.
      previous_ = {Kind::kWord, js_.substr(0, end)};
    }
    while (i_ < js_.size()) step();
  }

 private:
  void step() {
    if (size_t n = space_length(js_, i_)) {
      i_ += n;
      space_pending_ = true;
      return;
    }
    if (size_t n = line_terminator_length(js_, i_)) {
      i_ += n;
      newline_pending_ = true;
      return;
    }
    const char c = js_[i_];
    // Comments are tested before the regular expression and operator cases, so "//" is never taken
    // for an empty expression.
    if (c == '/' && peek(1) == '/') {
      while (i_ < js_.size() && line_terminator_length(js_, i_) == 0) ++i_;
      // The line terminator is left for the next step, which records it as a pending line break.
      space_pending_ = true;
      return;
    }
    if (c == '/' && peek(1) == '*') {
      skip_block_comment();
      return;
    }
    const size_t start = i_;
    if (c == '"' || c == '\'') {
      skip_string(c);
      emit(Kind::kString, start);
    } else if (c == '`') {
      ++i_;
      scan_template_rest(start);
    } else if (is_digit(c) || (c == '.' && is_digit(peek(1)))) {
      skip_number();
      emit(Kind::kNumber, start);
    } else if (is_word_char(c) || c == '#') {
      ++i_;
      skip_word_chars();
      emit(Kind::kWord, start);
    } else if (c == '/' && regex_allowed() && skip_regex()) {
      emit(Kind::kRegex, start);
    } else if (c == '}' && !braces_.empty() && braces_.back() == Brace::kInterpolation) {
      // Only a '}' that meets an interpolation on top of the stack resumes the template. In `${
      // {a:1} }` the first '}' closes the object and the second continues the literal.
      braces_.pop_back();
      ++i_;
      scan_template_rest(start);
    } else {
      scan_punctuator();
    }
  }

  char peek(size_t k) const { return i_ + k < js_.size() ? js_[i_ + k] : '\0'; }

  void skip_block_comment() {
    size_t end = js_.find("*/", i_ + 2);
    if (end == std::string_view::npos) {
      // Unterminated: not a script we understand; keep the rest as written.
      separate(Token{Kind::kPunct, "/"});
      // Placing i_ at the end stops the loop in run().
      out_ += js_.substr(i_);
      i_ = js_.size();
      return;
    }
    for (size_t k = i_ + 2; k < end; ++k) {
      if (line_terminator_length(js_, k)) {
        newline_pending_ = true;
        break;
      }
    }
    space_pending_ = true;
    i_ = end + 2;
  }

  void skip_string(char quote) {
    ++i_;
    while (i_ < js_.size()) {
      const char c = js_[i_];
      if (c == quote) {
        ++i_;
        return;
      }
      if (c == '\\') {
        i_ += 2;
        // Backslash, CR, LF is one line continuation. If the LF were not passed here, the check
        // below would take it for the end of the string.
        if (i_ <= js_.size() && js_[i_ - 1] == '\r' && peek(0) == '\n') ++i_;
        continue;
      }
      // i_ stays on the line terminator, so the next step still records the line break.
      if (c == '\n' || c == '\r') return;  // unterminated: the line ends it
      ++i_;
    }
    i_ = js_.size();
  }

  // Scans template characters up to and including the closing backtick or
  // the "${" that opens an interpolation; emits them as one token.
  void scan_template_rest(size_t start) {
    while (i_ < js_.size()) {
      const char c = js_[i_];
      if (c == '\\') {
        i_ += 2;
      } else if (c == '`') {
        ++i_;
        break;
      } else if (c == '$' && peek(1) == '{') {
        i_ += 2;
        // Marks the brace that will resume this template, whatever braces the interpolation opens
        // and closes in between.
        braces_.push_back(Brace::kInterpolation);
        break;
      } else {
        ++i_;
      }
    }
    // A backslash as the last character moves i_ one past the end.
    if (i_ > js_.size()) i_ = js_.size();
    emit(Kind::kTemplate, start);
  }

  void skip_number() {
    // In a prefixed literal 'e' can be a digit and a dot is never part of it, so "0xe+1" reads as
    // "0xe", "+", "1".
    const bool prefixed = js_[i_] == '0' && (peek(1) == 'x' || peek(1) == 'X' || peek(1) == 'b' || peek(1) == 'B' ||
                                             peek(1) == 'o' || peek(1) == 'O');
    bool dot = false, exponent = false;
    while (i_ < js_.size()) {
      const char c = js_[i_];
      // Only the first dot belongs to the number: "1..toFixed()" gives "1.", ".", "toFixed".
      if (c == '.' && !dot && !exponent && !prefixed) {
        dot = true;
      } else if ((c == 'e' || c == 'E') && !prefixed) {
        exponent = true;
        // Takes the sign along, so "1e-5" stays one token.
        if (peek(1) == '+' || peek(1) == '-') ++i_;
      } else if (!is_ascii_word_char(c) || c == '$') {
        return;
      }
      ++i_;
    }
  }

  void skip_word_chars() {
    while (i_ < js_.size()) {
      const char c = js_[i_];
      if (is_ascii_word_char(c)) {
        ++i_;
      } else if (c == '\\') {
        // \uXXXX (the digits follow as word characters) or \u{...}
        ++i_;
        if (peek(0) == 'u' && peek(1) == '{') {
          size_t close = js_.find('}', i_);
          i_ = close == std::string_view::npos ? js_.size() : close + 1;
        } else if (i_ < js_.size()) {
          ++i_;
        }
      } else if (static_cast<unsigned char>(c) >= 0x80 && space_length(js_, i_) == 0 &&
                 line_terminator_length(js_, i_) == 0) {
        ++i_;
      } else {
        break;
      }
    }
  }

  // Moves past a regular expression literal; false (position unchanged) when
  // the line ends first, in which case the '/' is read as division.
  bool skip_regex() {
    // Works on a local index, so that a failed attempt leaves i_ at the '/' for scan_punctuator().
    size_t k = i_ + 1;
    bool in_class = false;
    while (k < js_.size()) {
      if (line_terminator_length(js_, k)) return false;
      const char c = js_[k];
      if (c == '\\') {
        k += 2;
        continue;
      }
      if (c == '[') in_class = true;
      if (c == ']') in_class = false;
      // A '/' inside a character class does not end the literal: "/[/]/" is one expression.
      if (c == '/' && !in_class) break;
      ++k;
    }
    if (k >= js_.size()) return false;
    i_ = k + 1;
    skip_word_chars();  // flags
    return true;
  }

  void scan_punctuator() {
    const size_t start = i_;
    const size_t length = punctuator_length(js_.substr(i_));
    i_ += length;
    // Must come before emit(), because the tracking looks at previous_ as the token in front of
    // the bracket.
    track_brackets(js_.substr(start, length));
    emit(Kind::kPunct, start);
  }

  void track_brackets(std::string_view p) {
    if (p == "(") {
      // Lets "if (x) /re/.test(y)" start a regular expression after the ')', while "(a) / b"
      // divides.
      const bool condition =
          have_previous_ && previous_.kind == Kind::kWord &&
          (previous_.text == "if" || previous_.text == "while" || previous_.text == "for" || previous_.text == "with");
      parens_.push_back(condition);
    } else if (p == ")") {
      closed_condition_ = !parens_.empty() && parens_.back();
      if (!parens_.empty()) parens_.pop_back();
    } else if (p == "[") {
      // Shares the stack with '(' so that the pop at "]" removes its own entry and not that of an
      // enclosing condition.
      parens_.push_back(false);
    } else if (p == "]") {
      if (!parens_.empty()) parens_.pop_back();
    } else if (p == "{") {
      braces_.push_back(brace_opened_here());
    } else if (p == "}") {
      // Decided before the pop, while the matching entry is still on top. A '}' with no open brace
      // counts as closing a block.
      closed_block_ = braces_.empty() || braces_.back() == Brace::kBlock;
      if (!braces_.empty()) braces_.pop_back();
    }
  }

  enum class Brace { kBlock, kObject, kInterpolation };

  // Guesses from the previous token alone. After "=" in "x = {} / 2" the brace opens an object, so
  // the '/' divides; after the ')' of "if (a) {}" it opens a block, so a '/' starts a regular
  // expression.
  Brace brace_opened_here() const {
    if (!have_previous_) return Brace::kBlock;
    const Token& p = previous_;
    if (p.kind == Kind::kWord) return is_operator_keyword(p.text) ? Brace::kObject : Brace::kBlock;
    if (p.kind != Kind::kPunct) return Brace::kObject;
    if (p.text == ")" || p.text == ";" || p.text == "{" || p.text == "}" || p.text == "=>") return Brace::kBlock;
    return Brace::kObject;
  }

  // A '/' is division after something that reads as a finished value, and otherwise starts a
  // regular expression. The two closed_ flags describe the latest ')' and '}', so each is
  // consulted only when that bracket is the previous token.
  bool regex_allowed() const {
    if (!have_previous_) return true;
    const Token& p = previous_;
    switch (p.kind) {
      case Kind::kWord: return is_operator_keyword(p.text);
      case Kind::kTemplate: return p.text.ends_with("${");
      case Kind::kPunct:
        if (p.text == ")") return closed_condition_;
        if (p.text == "}") return closed_block_;
        return !(p.text == "]" || p.text == "++" || p.text == "--");
      default: return false;
    }
  }

  void separate(const Token& next) {
    // White space before the first token is dropped here; trailing white space is never written,
    // as only a following token triggers this.
    if (have_previous_ && (space_pending_ || newline_pending_)) {
      if (newline_pending_ && !continues_after(previous_) && !continues_before(next)) {
        out_ += '\n';
      } else if (needs_space(previous_, next)) {
        out_ += ' ';
      }
    }
    space_pending_ = newline_pending_ = false;
  }

  void emit(Kind kind, size_t start) {
    const Token token{kind, js_.substr(start, i_ - start)};
    separate(token);
    out_ += token.text;
    previous_ = token;
    have_previous_ = true;
  }

  std::string_view js_;
  std::string& out_;
  size_t i_ = 0;
  bool have_previous_ = false;
  Token previous_{Kind::kPunct, ""};
  bool space_pending_ = false;
  bool newline_pending_ = false;
  std::vector<bool> parens_;  // per open '(' or '[': opened a statement's condition
  std::vector<Brace> braces_;
  bool closed_condition_ = false;  // the last ')' closed an if/while/for/with condition
  bool closed_block_ = false;      // the last '}' closed a block
};

}  // namespace

void minify_js_into(std::string_view script, std::string& out) { JsMinifier(script, out).run(); }

std::string minify_js(std::string_view script) {
  std::string out;
  // Enough for the whole result: a separator is at most one byte and always replaces at least one
  // byte of white space or comment.
  out.reserve(script.size());
  minify_js_into(script, out);
  return out;
}

}  // namespace folvaren
