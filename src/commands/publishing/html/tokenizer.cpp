/*
 * Cuts page text into HTML tokens, one for a call of next(), by moving a single position forward
 * through the page. In the data state next() passes a "<" to markup(), which picks the reader for
 * a tag, comment, document type or CDATA section; other bytes become text. A text state, set from
 * outside after a start tag, covers one element's text, so it has to be set before the following
 * call. Names and texts stay views of the page until decoding changes them; then they are built in
 * the shared scratch buffer and copied to the arena.
 */
#include "commands/publishing/html/tokenizer.h"

#include <algorithm>
#include <cstring>

#include "commands/publishing/html/character_references.h"

namespace folvaren::html {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr size_t kNone = std::string_view::npos;

// Carriage return is not listed, as normalise_line_breaks has removed it from the page before the
// tokenizer runs.
bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\f'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
char lower(char c) { return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds `text` alone, so `lower_case` has to be lower case already: "SCRIPT" matches "script",
// while a pattern of "Script" would match nothing.
bool equals_ignoring_case(std::string_view text, std::string_view lower_case) {
  if (text.size() != lower_case.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (lower(text[i]) != lower_case[i]) return false;
  }
  return true;
}

// Bytes that end a run of plain text in the data state.
struct TextStops {
  // One entry for each byte value: a lookup needs an unsigned char, since a negative char would
  // index before the array.
  bool stops[256] = {};
  constexpr TextStops() { stops['<'] = stops['&'] = stops[0] = true; }
};
constexpr TextStops kTextStops;

}  // namespace

// Without a CR the page itself comes back and `storage` is untouched; otherwise the result is a
// view of `storage`, which has to outlive it. In "a\r\nb\rc" the CR at 1 takes the LF at 2 with
// it, the CR at 4 stands alone, and the result is "a\nb\nc".
std::string_view normalise_line_breaks(std::string_view page, std::string& storage) {
  size_t cr = page.find('\r');
  if (cr == kNone) return page;
  storage.clear();
  storage.reserve(page.size());
  size_t copied = 0;
  for (; cr != kNone; cr = page.find('\r', copied)) {
    storage.append(page, copied, cr - copied);
    storage += '\n';
    copied = cr + 1;
    if (copied < page.size() && page[copied] == '\n') ++copied;
  }
  storage.append(page, copied);
  return storage;
}

Tokenizer::Tokenizer(std::string_view page, Arena& arena) : page_(page), arena_(arena) {}

void Tokenizer::characters(Token& token, std::string_view text) {
  token.type = Token::Type::kCharacters;
  token.text = text;
}

// Text without U+0000 comes back as the same view, with no copy. Changed text goes to the arena
// because the next use of scratch_ overwrites it.
std::string_view Tokenizer::with_nulls_replaced(std::string_view text) {
  if (text.find('\0') == kNone) return text;
  scratch_.clear();
  for (char c : text) {
    if (c == '\0') {
      scratch_ += kReplacement;
    } else {
      scratch_ += c;
    }
  }
  return arena_.copy(scratch_);
}

// RCDATA text: references decoded, U+0000 replaced.
std::string_view Tokenizer::decoded(std::string_view text) {
  if (text.find('&') == kNone) return with_nulls_replaced(text);
  scratch_.clear();
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      // Zero bytes used means that no reference starts here: the "&" then falls through and is
      // kept as an ordinary byte.
      if (size_t used = decode_character_reference(text, i, false, scratch_)) {
        i += used;
        continue;
      }
    }
    if (text[i] == '\0') {
      scratch_ += kReplacement;
    } else {
      scratch_ += text[i];
    }
    ++i;
  }
  return arena_.copy(scratch_);
}

void Tokenizer::next(Token& token) {
  // Callers pass the same token again, so what a former tag left is cleared. `text` and
  // `document_type` are not, and hold for their own token types alone.
  token.attributes = nullptr;
  token.self_closing = false;
  token.tag = Tag::kOther;
  token.name = {};
  if (state_ != State::kData) return text_state(token);
  while (true) {
    if (at_end()) {
      token.type = Token::Type::kEndOfFile;
      return;
    }
    const char c = page_[pos_];
    if (c == '<') {
      // False comes from "</>", which is skipped without a token; the loop then goes on behind it.
      if (markup(token)) return;
      continue;
    }
    if (c == '&') {
      scratch_.clear();
      if (size_t used = decode_character_reference(page_, pos_, false, scratch_)) {
        pos_ += used;
        return characters(token, arena_.copy(scratch_));
      }
      // Not a reference: the "&" is a text of one byte, still a view of the page, so the tree
      // builder can join it to its neighbours without copying.
      return characters(token, page_.substr(pos_++, 1));
    }
    // U+0000 gets a token of its own, unreplaced, because its fate depends on where it lands: the
    // tree builder drops it in body content and replaces it in SVG and MathML.
    if (c == '\0') return characters(token, page_.substr(pos_++, 1));
    // The first byte is known to be no stop, so the search starts at the second. For "ab<i>" read
    // from 0, `end` becomes 2 and the token is "ab".
    size_t end = pos_ + 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(page_.data());
    while (end < page_.size() && !kTextStops.stops[bytes[end]]) ++end;
    const std::string_view text = page_.substr(pos_, end - pos_);
    pos_ = end;
    return characters(token, text);
  }
}

// The text of an RCDATA, RAWTEXT, script data or PLAINTEXT element, then back
// to the data state for its end tag.
void Tokenizer::text_state(Token& token) {
  // The state is reset before anything else: for an empty text, as in "<title></title>", next() is
  // called again and has to read the end tag rather than come back here.
  const State state = state_;
  state_ = State::kData;
  size_t end;
  if (state == State::kPlainText) {
    end = page_.size();
  } else if (state == State::kScriptData) {
    end = script_data_end(pos_);
  } else {
    end = end_tag_at_or_after(pos_);
  }
  const std::string_view raw = page_.substr(pos_, end - pos_);
  pos_ = end;
  if (raw.empty()) return next(token);
  // References are decoded in RCDATA alone: "&amp;" in a title becomes "&", in a style or script
  // it stays as written.
  characters(token, state == State::kRcdata ? decoded(raw) : with_nulls_replaced(raw));
}

// `at` is the position of a "<". Inside a title, "</b>" and "</titles>" are text, while "</TITLE
// >" ends it. The length check comes first, as the reads below rely on it; a name cut off by the
// end of the page does not count.
bool Tokenizer::appropriate_end_tag_at(size_t at) const {
  const size_t name_at = at + 2;
  const size_t after = name_at + last_start_tag_.size();
  if (after >= page_.size() || page_[at + 1] != '/') return false;
  if (!equals_ignoring_case(page_.substr(name_at, last_start_tag_.size()), last_start_tag_)) return false;
  const char c = page_[after];
  return is_space(c) || c == '/' || c == '>';
}

size_t Tokenizer::end_tag_at_or_after(size_t from) const {
  for (size_t at = page_.find("</", from); at != kNone; at = page_.find("</", at + 2)) {
    if (appropriate_end_tag_at(at)) return at;
  }
  return page_.size();
}

// Where script data ends: at "</script" outside escaped text, following the
// escaped and double-escaped states that "<!--" and "<script" open.
size_t Tokenizer::script_data_end(size_t from) const {
  // In "<!--<script>a</script>b</script>" the "<!--" leads to kEscaped, the "<script" to
  // kDoubleEscaped, and the first "</script" just back to kEscaped. The second one, at 23, is the
  // end. Without these states the script would stop at 13.
  enum { kPlain, kEscaped, kDoubleEscaped } state = kPlain;
  const size_t n = page_.size();
  size_t i = from;
  auto letters_then_boundary = [&](size_t at, std::string_view word) {
    const size_t after = at + word.size();
    return after < n && equals_ignoring_case(page_.substr(at, word.size()), word) &&
           (is_space(page_[after]) || page_[after] == '/' || page_[after] == '>');
  };
  while (i < n) {
    if (state == kPlain) {
      const size_t lt = page_.find('<', i);
      if (lt == kNone) return n;
      if (appropriate_end_tag_at(lt)) return lt;
      if (page_.compare(lt, 4, "<!--") == 0) {
        // The dashes of "<!--" count towards a "-->": "<!-->" ends at once.
        state = kEscaped;
        i = lt + 2;
        continue;
      }
      i = lt + 1;
      continue;
    }
    // Escaped and double-escaped text: look for "-->", "<script" and "</script".
    const char c = page_[i];
    if (c == '-') {
      // The run of dashes is taken whole, so "--->" closes the escaped text as "-->" does, while a
      // single dash before ">" does not.
      size_t dashes = i;
      while (dashes < n && page_[dashes] == '-') ++dashes;
      if (dashes - i >= 2 && dashes < n && page_[dashes] == '>') {
        state = kPlain;
        i = dashes + 1;
      } else {
        i = dashes;
      }
      continue;
    }
    if (c == '<') {
      if (state == kEscaped) {
        if (appropriate_end_tag_at(i)) return i;
        if (letters_then_boundary(i + 1, "script")) {
          state = kDoubleEscaped;
          // 7 is the length of "<script", and the 8 further down that of "</script": the scan goes
          // on at the byte that ended the word.
          i += 7;
          continue;
        }
      } else if (i + 1 < n && page_[i + 1] == '/' && letters_then_boundary(i + 2, "script")) {
        state = kEscaped;
        i += 8;
        continue;
      }
      ++i;
      continue;
    }
    // Skip to the next byte that matters.
    size_t next = i + 1;
    while (next < n && page_[next] != '-' && page_[next] != '<') ++next;
    i = next;
  }
  return n;
}

// Decides by the one or two bytes behind the "<". When they open no markup, as in "1 < 2", the "<"
// alone becomes text and reading goes on right behind it.
bool Tokenizer::markup(Token& token) {
  const size_t n = page_.size();
  const size_t after = pos_ + 1;
  if (after >= n) {
    characters(token, page_.substr(pos_++, 1));
    return true;
  }
  const char c = page_[after];
  if (is_alpha(c)) {
    pos_ = after;
    return tag(token, false);
  }
  if (c == '/') {
    if (after + 1 >= n) {
      characters(token, page_.substr(pos_, 2));
      pos_ = n;
      return true;
    }
    const char d = page_[after + 1];
    if (is_alpha(d)) {
      pos_ = after + 1;
      return tag(token, true);
    }
    if (d == '>') {
      pos_ = after + 2;
      return false;
    }
    bogus_comment(token, after + 1);
    return true;
  }
  if (c == '!') {
    const size_t rest = after + 1;
    // `rest` is at most n here, as compare() requires: a start beyond the end throws, while a page
    // that is merely too short compares unequal.
    if (page_.compare(rest, 2, "--") == 0) {
      pos_ = rest + 2;
      comment(token);
      return true;
    }
    if (rest + 7 <= n && equals_ignoring_case(page_.substr(rest, 7), "doctype")) {
      pos_ = rest + 7;
      document_type(token);
      return true;
    }
    if (cdata_allowed_ && page_.compare(rest, 7, "[CDATA[") == 0) {
      pos_ = rest + 7;
      cdata_section(token);
      return true;
    }
    bogus_comment(token, rest);
    return true;
  }
  if (c == '?') {
    bogus_comment(token, after);
    return true;
  }
  characters(token, page_.substr(pos_++, 1));
  return true;
}

// A tag or attribute name from `pos_`: lower-cased, U+0000 replaced. Stops
// at white space, "/", ">" and, for attribute names after their first
// character, "=".
std::string_view Tokenizer::name_until_delimiter(bool attribute_name) {
  // `changed` spares the copy for names written in lower case. An "=" in first place belongs to an
  // attribute name, so "=b" is a name of two characters; this also means that a name takes at
  // least one byte and the loop in attributes() moves on.
  const size_t start = pos_;
  const size_t n = page_.size();
  bool changed = false;
  size_t i = start;
  for (; i < n; ++i) {
    const char c = page_[i];
    if (is_space(c) || c == '/' || c == '>' || (attribute_name && c == '=' && i > start)) break;
    changed |= is_upper(c) || c == '\0';
  }
  pos_ = i;
  const std::string_view raw = page_.substr(start, i - start);
  if (!changed) return raw;
  scratch_.clear();
  for (char c : raw) {
    if (c == '\0') {
      scratch_ += kReplacement;
    } else {
      scratch_ += lower(c);
    }
  }
  return arena_.copy(scratch_);
}

// An attribute value from `pos_` (after its opening quote, if any), with
// references decoded; `pos_` ends after the closing quote. kNone-sized
// result (data() == nullptr) when the page ends inside it.
std::string_view Tokenizer::attribute_value(char quote) {
  const size_t start = pos_;
  const size_t n = page_.size();
  size_t i = start;
  bool changed = false;
  if (quote) {
    const char* found = static_cast<const char*>(std::memchr(page_.data() + i, quote, n - i));
    if (found == nullptr) {
      pos_ = n;
      return {};
    }
    i = static_cast<size_t>(found - page_.data());
    const std::string_view raw = page_.substr(start, i - start);
    changed = raw.find('&') != kNone || raw.find('\0') != kNone;
    pos_ = i + 1;
    // An empty value needs a pointer that is not null, because attributes() takes null data for
    // the end of the page.
    if (!changed) return raw.empty() ? std::string_view("", 0) : raw;
  } else {
    for (; i < n && !is_space(page_[i]) && page_[i] != '>'; ++i) changed |= page_[i] == '&' || page_[i] == '\0';
    pos_ = i;
    if (i >= n) return {};
    const std::string_view raw = page_.substr(start, i - start);
    if (!changed) return raw;
  }
  const std::string_view raw = page_.substr(start, i - start);
  std::string value;
  for (size_t k = 0; k < raw.size();) {
    if (raw[k] == '&') {
      // A reference is read against the whole page, so that what follows the
      // value (as "=" or a letter) decides as the tokenizer would.
      const size_t at = start + k;
      // Cut at the end of the value, so that no reference reaches past the quote or delimiter,
      // while `at` stays a position in the page.
      const std::string_view limited = page_.substr(0, start + raw.size());
      if (size_t used = decode_character_reference(limited, at, true, value)) {
        // A legacy name right at the end of the value is followed by the
        // quote or the delimiter, which never blocks it.
        k += used;
        continue;
      }
    }
    if (raw[k] == '\0') {
      value += kReplacement;
    } else {
      value += raw[k];
    }
    ++k;
  }
  if (value.empty()) return std::string_view("", 0);
  return arena_.copy(value);
}

// Attributes from `pos_` to the end of the tag. Returns false when the page
// ends inside the tag, which then gives no token.
bool Tokenizer::attributes(Token& token, bool keep) {
  const size_t n = page_.size();
  // The vector is reused from tag to tag, so clearing it ends the life of the attributes given out
  // with the previous start tag.
  attributes_.clear();
  attribute_names_.clear();
  while (true) {
    while (pos_ < n && is_space(page_[pos_])) ++pos_;
    if (pos_ >= n) return false;
    char c = page_[pos_];
    if (c == '>') {
      ++pos_;
      return true;
    }
    if (c == '/') {
      ++pos_;
      if (pos_ >= n) return false;
      if (page_[pos_] == '>') {
        token.self_closing = true;
        ++pos_;
        return true;
      }
      // A "/" without ">" merely separates: "<a/b>" has an attribute "b" and is not self-closing.
      continue;
    }
    const std::string_view name = name_until_delimiter(true);
    while (pos_ < n && is_space(page_[pos_])) ++pos_;
    std::string_view value("", 0);
    if (pos_ < n && page_[pos_] == '=') {
      ++pos_;
      while (pos_ < n && is_space(page_[pos_])) ++pos_;
      if (pos_ >= n) return false;
      c = page_[pos_];
      if (c == '"' || c == '\'') {
        ++pos_;
        value = attribute_value(c);
        if (value.data() == nullptr) return false;
      } else if (c != '>') {
        value = attribute_value(0);
        if (value.data() == nullptr) return false;
      }
    }
    // An end tag's attributes are read but not stored. Reading them keeps a ">" inside a quoted
    // value from ending the tag.
    if (!keep) continue;
    // A repeated name is dropped. Tags with many attributes get a set of
    // names, so that the check stays linear.
    bool duplicate;
    if (attributes_.size() < 16) {
      duplicate =
          std::any_of(attributes_.begin(), attributes_.end(), [&](const Attribute& a) { return a.name == name; });
    } else {
      // The 17th name finds 16 attributes and an empty set, and fills it with them; from then on
      // insert() both tests and records a name.
      if (attribute_names_.empty()) {
        for (const Attribute& a : attributes_) attribute_names_.insert(a.name);
      }
      duplicate = !attribute_names_.insert(name).second;
    }
    if (!duplicate) attributes_.push_back({name, value, AttributeNamespace::kNone});
  }
}

bool Tokenizer::tag(Token& token, bool end_tag) {
  const std::string_view name = name_until_delimiter(false);
  if (!attributes(token, !end_tag)) {
    // The unfinished tag is dropped, and with `pos_` at the end later calls give the end of the
    // page too.
    pos_ = page_.size();
    token.type = Token::Type::kEndOfFile;
    return true;
  }
  token.type = end_tag ? Token::Type::kEndTag : Token::Type::kStartTag;
  token.name = name;
  token.tag = tag_of(name);
  if (end_tag) {
    token.self_closing = false;
  } else {
    token.attributes = &attributes_;
    // Kept for appropriate_end_tag_at. End tags leave it alone, so it still names the element
    // whose text is being read.
    last_start_tag_.assign(name);
  }
  return true;
}

// After "<!--": the comment ends at "-->", "--!>", or at once with "<!-->"
// and "<!--->"; its text is not kept.
void Tokenizer::comment(Token& token) {
  token.type = Token::Type::kComment;
  const size_t n = page_.size();
  if (pos_ < n && page_[pos_] == '>') {
    ++pos_;
    return;
  }
  if (page_.compare(pos_, 2, "->") == 0) {
    pos_ += 2;
    return;
  }
  // A run of dashes is passed as a whole, so "--->" ends the comment as well; if no ending follows
  // the run, the search resumes behind it.
  for (size_t at = page_.find("--", pos_); at != kNone; at = page_.find("--", at)) {
    size_t i = at + 2;
    while (i < n && page_[i] == '-') ++i;
    if (i < n && page_[i] == '>') {
      pos_ = i + 1;
      return;
    }
    if (i + 1 < n && page_[i] == '!' && page_[i + 1] == '>') {
      pos_ = i + 2;
      return;
    }
    at = i;
  }
  pos_ = n;
}

// The byte at `from` may itself be the ">": "<!>" is a complete, empty comment. Without a ">" the
// rest of the page is swallowed.
void Tokenizer::bogus_comment(Token& token, size_t from) {
  token.type = Token::Type::kComment;
  const size_t gt = page_.find('>', from);
  pos_ = gt == kNone ? page_.size() : gt + 1;
}

void Tokenizer::cdata_section(Token& token) {
  const size_t end = page_.find("]]>", pos_);
  const size_t stop = end == kNone ? page_.size() : end;
  const std::string_view text = page_.substr(pos_, stop - pos_);
  // A section without "]]>" runs to the end of the page, where there are no 3 closing bytes to
  // pass.
  pos_ = end == kNone ? stop : end + 3;
  if (text.empty()) return next(token);
  // U+0000 stays as it is here; the tree builder replaces it in SVG and MathML.
  characters(token, text);
}

// Leaves `pos_` behind the ">" or at the end of the page on every path. "<!DOCTYPE html>" gives
// the name "html" without forced quirks; a missing name, an unknown keyword, a missing or broken
// identifier, or an early end of the page forces them.
void Tokenizer::document_type(Token& token) {
  token.type = Token::Type::kDocumentType;
  DocumentType& d = token.document_type;
  d = DocumentType{};
  const size_t n = page_.size();
  auto skip_space = [&] {
    while (pos_ < n && is_space(page_[pos_])) ++pos_;
  };
  // Passes the rest up to the ">". The flag is or-ed in, so quirks that were forced before stay
  // forced.
  auto bogus = [&](bool quirks) {
    d.force_quirks |= quirks;
    const size_t gt = page_.find('>', pos_);
    pos_ = gt == kNone ? n : gt + 1;
  };
  skip_space();
  if (pos_ >= n || page_[pos_] == '>') {
    d.force_quirks = true;
    if (pos_ < n) ++pos_;
    return;
  }
  const size_t name_start = pos_;
  while (pos_ < n && !is_space(page_[pos_]) && page_[pos_] != '>') ++pos_;
  scratch_.clear();
  for (char c : page_.substr(name_start, pos_ - name_start)) scratch_ += lower(c);
  d.name = arena_.copy(scratch_);
  skip_space();
  if (pos_ >= n) {
    d.force_quirks = true;
    return;
  }
  if (page_[pos_] == '>') {
    ++pos_;
    return;
  }
  // A quoted identifier after an optional space; false (quirks) when missing.
  auto identifier = [&](std::optional<std::string_view>& id) {
    skip_space();
    if (pos_ >= n) {
      d.force_quirks = true;
      return false;
    }
    const char quote = page_[pos_];
    if (quote != '"' && quote != '\'') {
      bogus(true);
      return false;
    }
    // A ">" ends the document type even inside the quotes; what was read so far is kept as the
    // identifier, with quirks forced.
    const size_t start = ++pos_;
    while (pos_ < n && page_[pos_] != quote && page_[pos_] != '>') ++pos_;
    id = page_.substr(start, pos_ - start);
    if (pos_ >= n) {
      d.force_quirks = true;
      return false;
    }
    if (page_[pos_] == '>') {
      d.force_quirks = true;
      ++pos_;
      return false;
    }
    ++pos_;
    return true;
  };
  const std::string_view keyword = page_.substr(pos_, 6);
  if (equals_ignoring_case(keyword, "public")) {
    pos_ += 6;
    if (!identifier(d.public_id)) return;
    skip_space();
    if (pos_ >= n) {
      d.force_quirks = true;
      return;
    }
    // A public identifier may stand alone: the system identifier then stays unset, and quirks are
    // not forced here.
    if (page_[pos_] == '>') {
      ++pos_;
      return;
    }
    if (page_[pos_] != '"' && page_[pos_] != '\'') return bogus(true);
    if (!identifier(d.system_id)) return;
  } else if (equals_ignoring_case(keyword, "system")) {
    pos_ += 6;
    if (!identifier(d.system_id)) return;
  } else {
    return bogus(true);
  }
  skip_space();
  if (pos_ >= n) {
    d.force_quirks = true;
    return;
  }
  if (page_[pos_] == '>') {
    ++pos_;
    return;
  }
  // Something follows a complete system identifier: it is skipped and does not force quirks.
  bogus(false);
}

}  // namespace folvaren::html
