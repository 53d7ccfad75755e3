#pragma once
// HTML's tree construction stage, with scripting enabled: builds the document
// tree from the tokens of a whole page, recovering from every error.
#include <array>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "commands/publishing/html/arena.h"
#include "commands/publishing/html/node.h"
#include "commands/publishing/html/tokenizer.h"

namespace folvaren::html {

class TreeBuilder {
 public:
  // `page` must have no carriage returns (see normalise_line_breaks).
  TreeBuilder(std::string_view page, Arena& arena);

  // Parses the whole page; returns the root element, "html".
  Node* build();

 private:
  enum class Mode {
    // clang-format off
    kInitial, kBeforeHtml, kBeforeHead, kInHead, kAfterHead, kInBody, kText, kInTable, kInTableText,
    kInCaption, kInColumnGroup, kInTableBody, kInRow, kInCell, kInSelect, kInSelectInTable, kInTemplate,
    kAfterBody, kInFrameset, kAfterFrameset, kAfterAfterBody, kAfterAfterFrameset,
    // clang-format on
  };
  enum class Scope { kDefault, kListItem, kButton, kTable, kSelect };
  struct Place {
    Node* parent;
    Node* before;  // nullptr: at the end
  };

  // Dispatch.
  void process(Token& token);
  void process_in(Mode mode, Token& token);
  bool uses_foreign_rules(const Token& token) const;
  void foreign_content(Token& token);

  // Insertion modes.
  void initial(Token& token);
  void before_html(Token& token);
  void before_head(Token& token);
  void in_head(Token& token);
  void after_head(Token& token);
  void in_body(Token& token);
  void in_body_start_tag(Token& token);
  void in_body_end_tag(Token& token);
  void text(Token& token);
  void in_table(Token& token);
  void in_table_text(Token& token);
  void in_caption(Token& token);
  void in_column_group(Token& token);
  void in_table_body(Token& token);
  void in_row(Token& token);
  void in_cell(Token& token);
  void in_select(Token& token);
  void in_select_in_table(Token& token);
  void in_template(Token& token);
  void after_body(Token& token);
  void in_frameset(Token& token);
  void after_frameset(Token& token);
  void after_after_body(Token& token);
  void after_after_frameset(Token& token);

  // Tree and stack operations.
  Node* current() const { return open_.back(); }
  Node* create_element(const Token& token, Namespace name_space);
  Node* clone(const Node* element);
  Place appropriate_place(Node* override_target = nullptr);
  Node* insert_element(Node* element);
  Node* insert_html(const Token& token) { return insert_element(create_element(token, Namespace::kHtml)); }
  Node* insert_html(Tag tag);  // an element with no attributes, as the builder makes them
  void insert_foreign(const Token& token, Namespace name_space);
  void insert_characters(std::string_view text);
  void count_open(const Node* element, int change);
  bool html_element_named_on_stack(const Token& token) const;
  void push(Node* element);
  void pop();
  void remove_from_stack(Node* element);
  void pop_until(Tag tag);
  void pop_until_heading();
  bool in_scope(Tag tag, Scope scope) const;
  bool element_in_scope(const Node* element, Scope scope) const;
  bool on_stack(const Node* element) const;
  bool template_on_stack() const { return open_count_[static_cast<size_t>(Tag::template_)] > 0; }
  void generate_implied_end_tags(Tag except = Tag::kOther);
  void generate_all_implied_end_tags();
  void close_p_if_in_button_scope();
  void clear_stack_back_to(std::initializer_list<Tag> tags);
  void reset_insertion_mode();
  void raw_text_element(const Token& token, Tokenizer::State state);
  void add_missing_attributes(Node* element, const Token& token);

  // Active formatting elements (nullptr entries are markers).
  void push_formatting(Node* element);
  void reconstruct_formatting();
  void clear_formatting_to_marker();
  bool adoption_agency(const Token& token);
  void any_other_end_tag(const Token& token);

  Tokenizer tokenizer_;
  Arena& arena_;
  Node* document_;
  Node* head_ = nullptr;
  Node* form_ = nullptr;
  std::vector<Node*> open_;
  std::array<uint32_t, 256> open_count_{};                           // HTML elements on the stack, by tag
  std::unordered_map<std::string_view, uint32_t> open_other_count_;  // and by name, for Tag::kOther
  std::vector<Node*> formatting_;
  std::vector<Mode> template_modes_;
  Mode mode_ = Mode::kInitial;
  Mode original_mode_ = Mode::kInitial;
  bool quirks_ = false;
  bool frameset_ok_ = true;
  bool foster_parenting_ = false;
  bool skip_line_feed_ = false;
  std::string pending_table_text_;
  bool pending_table_text_has_non_space_ = false;
};

}  // namespace folvaren::html
