#pragma once
// Splits a page into the tokens of HTML's tokenization stage: tags, texts,
// comments (without their text, which nothing keeps), the document type and
// the end of the page. Texts and names point into the page where they are
// written there as read, and into the arena where decoding changed them.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "commands/publishing/html/arena.h"
#include "commands/publishing/html/node.h"
#include "commands/publishing/html/quirks.h"
#include "commands/publishing/html/tags.h"

namespace folvaren::html {

struct Token {
  enum class Type { kDocumentType, kStartTag, kEndTag, kCharacters, kComment, kEndOfFile };
  Type type = Type::kEndOfFile;
  std::string_view name;  // tags: lower case
  Tag tag = Tag::kOther;
  bool self_closing = false;
  std::vector<Attribute>* attributes = nullptr;  // start tags; valid until the next token
  std::string_view text;                         // characters
  DocumentType document_type;
};

class Tokenizer {
 public:
  enum class State { kData, kRcdata, kRawText, kScriptData, kPlainText };

  // `page` must have no carriage returns (see normalise_line_breaks).
  Tokenizer(std::string_view page, Arena& arena);

  // The next token; kEndOfFile once the page is read, and for ever after.
  void next(Token& token);

  // Switches to a text state; its text ends at the end tag named like the
  // last start tag.
  void set_state(State state) { state_ = state; }

  // Whether "<![CDATA[" opens a CDATA section: only in SVG and MathML content.
  void set_cdata_allowed(bool allowed) { cdata_allowed_ = allowed; }

 private:
  bool at_end() const { return pos_ >= page_.size(); }
  bool markup(Token& token);  // false when the markup gave no token
  bool tag(Token& token, bool end_tag);
  bool attributes(Token& token, bool keep);
  std::string_view name_until_delimiter(bool attribute_name);
  std::string_view attribute_value(char quote);
  void comment(Token& token);
  void bogus_comment(Token& token, size_t from);
  void document_type(Token& token);
  void cdata_section(Token& token);
  void text_state(Token& token);
  size_t script_data_end(size_t from) const;
  size_t end_tag_at_or_after(size_t from) const;
  bool appropriate_end_tag_at(size_t at) const;
  std::string_view with_nulls_replaced(std::string_view text);
  std::string_view decoded(std::string_view text);
  void characters(Token& token, std::string_view text);

  std::string_view page_;
  Arena& arena_;
  size_t pos_ = 0;
  State state_ = State::kData;
  bool cdata_allowed_ = false;
  std::string last_start_tag_;
  std::vector<Attribute> attributes_;
  std::unordered_set<std::string_view> attribute_names_;
  std::string scratch_;
};

// The page with every CR LF and lone CR turned into LF, as the parser reads
// it; `storage` holds the copy when one is needed.
std::string_view normalise_line_breaks(std::string_view page, std::string& storage);

}  // namespace folvaren::html
