/*
 * Builds the node tree of a page by pulling tokens from the tokenizer and running each through the
 * rules of the current insertion mode, or through those for SVG and MathML. A handler may change
 * the mode and pass the same token on again, so one token can open or close several elements. The
 * handlers share the stack of open elements, the list of formatting elements with null entries as
 * markers, and the stack of template modes, which have to stay in step. The builder also sets the
 * tokenizer's text state, before the next token is read.
 */
#include "commands/publishing/html/tree_builder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

#include "commands/publishing/html/foreign_names.h"
#include "commands/publishing/html/quirks.h"

namespace folvaren::html {
namespace {

using Type = Token::Type;

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\f'; }

size_t leading_space(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && is_space(text[i])) ++i;
  return i;
}

bool all_space(std::string_view text) { return leading_space(text) == text.size(); }

// The white-space characters of `text`, in order: what the frameset modes keep.
std::string_view only_spaces(std::string_view text, std::string& storage) {
  // The result is a view of `storage`, so callers copy it to the arena before it goes into the
  // tree, which keeps pointers to its text.
  storage.clear();
  for (char c : text) {
    if (is_space(c)) storage += c;
  }
  return storage;
}

bool one_of(Tag tag, std::initializer_list<Tag> tags) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

bool is_start(const Token& t, std::initializer_list<Tag> tags) {
  return t.type == Type::kStartTag && one_of(t.tag, tags);
}
bool is_end(const Token& t, std::initializer_list<Tag> tags) { return t.type == Type::kEndTag && one_of(t.tag, tags); }

bool is_heading(Tag t) { return one_of(t, {Tag::h1, Tag::h2, Tag::h3, Tag::h4, Tag::h5, Tag::h6}); }

// Inside these elements, character tokens and nearly all start tags follow the HTML rules again;
// uses_foreign_rules names the exceptions.
bool is_mathml_text_integration_point(const Node* n) {
  return n->name_space == Namespace::kMathMl && one_of(n->tag, {Tag::mi, Tag::mo, Tag::mn, Tag::ms, Tag::mtext});
}

// SVG elements are known by their tag. For MathML the answer depends on an attribute, so
// create_element works it out once and stores it in the node.
bool is_html_integration_point(const Node* n) {
  if (n->name_space == Namespace::kSvg) return one_of(n->tag, {Tag::foreignobject, Tag::desc, Tag::title});
  return n->html_integration_point;
}

// Properties of HTML tags, looked up rather than searched for: tree
// construction asks them for every open element it walks past.
struct TagSets {
  // Both tables are indexed by the value of Tag and apply to HTML elements alone. Tag::kOther is
  // in neither, so an unknown element does not stop a walk up the stack.
  bool special[256] = {};
  bool scope_boundary[256] = {};
  constexpr TagSets() {
    // clang-format off
    for (Tag t : {Tag::address, Tag::applet,  Tag::area,       Tag::article,  Tag::aside,    Tag::base,
                  Tag::basefont, Tag::bgsound, Tag::blockquote, Tag::body,     Tag::br,       Tag::button,
                  Tag::caption, Tag::center,  Tag::col,        Tag::colgroup, Tag::dd,       Tag::details,
                  Tag::dir,     Tag::div,     Tag::dl,         Tag::dt,       Tag::embed,    Tag::fieldset,
                  Tag::figcaption, Tag::figure, Tag::footer,   Tag::form,     Tag::frame,    Tag::frameset,
                  Tag::h1,      Tag::h2,      Tag::h3,         Tag::h4,       Tag::h5,       Tag::h6,
                  Tag::head,    Tag::header,  Tag::hgroup,     Tag::hr,       Tag::html,     Tag::iframe,
                  Tag::img,     Tag::input,   Tag::keygen,     Tag::li,       Tag::link,     Tag::listing,
                  Tag::main,    Tag::marquee, Tag::menu,       Tag::meta,     Tag::nav,      Tag::noembed,
                  Tag::noframes, Tag::noscript, Tag::object,   Tag::ol,       Tag::p,        Tag::param,
                  Tag::plaintext, Tag::pre,   Tag::script,     Tag::search,   Tag::section,  Tag::select,
                  Tag::source,  Tag::style,   Tag::summary,    Tag::table,    Tag::tbody,    Tag::td,
                  Tag::template_, Tag::textarea, Tag::tfoot,   Tag::th,       Tag::thead,    Tag::title,
                  Tag::tr,      Tag::track,   Tag::ul,         Tag::wbr,      Tag::xmp}) {
      // clang-format on
      special[static_cast<size_t>(t)] = true;
    }
    for (Tag t : {Tag::applet, Tag::caption, Tag::html, Tag::table, Tag::td, Tag::th, Tag::marquee, Tag::object,
                  Tag::template_}) {
      scope_boundary[static_cast<size_t>(t)] = true;
    }
  }
};
constexpr TagSets kTagSets;

// Expects an element that is not HTML. The same few elements serve as special elements and as
// scope boundaries; annotation-xml counts whatever its encoding.
bool is_foreign_boundary(const Node* n) {
  if (n->name_space == Namespace::kMathMl) {
    return one_of(n->tag, {Tag::mi, Tag::mo, Tag::mn, Tag::ms, Tag::mtext, Tag::annotation_xml});
  }
  return one_of(n->tag, {Tag::foreignobject, Tag::desc, Tag::title});
}

// Special elements end the search of the adoption agency and of end tags.
bool is_special(const Node* n) {
  if (n->name_space == Namespace::kHtml) return kTagSets.special[static_cast<size_t>(n->tag)];
  return is_foreign_boundary(n);
}

// `list_item` and `button` widen the default scope: the first adds ol and ul as boundaries, the
// second adds button.
bool ends_scope(const Node* n, bool list_item, bool button) {
  if (n->name_space != Namespace::kHtml) return is_foreign_boundary(n);
  return kTagSets.scope_boundary[static_cast<size_t>(n->tag)] ||
         (list_item && (n->tag == Tag::ol || n->tag == Tag::ul)) || (button && n->tag == Tag::button);
}

// The numbers are the values of Scope, which in_scope and element_in_scope cast to int; a change
// in the order of that enum has to be made here too.
bool ends(const Node* n, int scope_kind) {
  // 0 default, 1 list item, 2 button, 3 table, 4 select
  switch (scope_kind) {
    // Foreign elements do not stop a search in table scope, unlike one in the default scope.
    case 3: return n->is_html() && one_of(n->tag, {Tag::html, Tag::table, Tag::template_});
    // The other way round from the rest: everything stops the search but optgroup and option.
    case 4: return !(n->is_html() && one_of(n->tag, {Tag::optgroup, Tag::option}));
    default: return ends_scope(n, scope_kind == 1, scope_kind == 2);
  }
}

bool same_attributes(const Node* a, const Node* b) {
  // Equal counts are what lets the search below look in one direction only: names do not repeat
  // within a tag, so if each of a's attributes is in b, b has no others.
  if (a->attribute_count != b->attribute_count) return false;
  if (a->attributes == b->attributes) return true;  // clones share their list
  // Usually the same order; otherwise compared as sets.
  uint32_t in_order = 0;
  while (in_order < a->attribute_count) {
    const Attribute& x = a->attributes[in_order];
    const Attribute& y = b->attributes[in_order];
    if (x.name != y.name || x.name_space != y.name_space || x.value != y.value) break;
    ++in_order;
  }
  if (in_order == a->attribute_count) return true;
  // The first `in_order` pairs are known to match and are left out. For x, y, z against x, z, y
  // the loop above stops at 1, and y and z are then found among the last two.
  if (a->attribute_count <= 8) {
    for (uint32_t i = in_order; i < a->attribute_count; ++i) {
      const Attribute& x = a->attributes[i];
      bool found = false;
      for (uint32_t k = in_order; k < b->attribute_count && !found; ++k) {
        const Attribute& y = b->attributes[k];
        found = x.name == y.name && x.name_space == y.name_space && x.value == y.value;
      }
      if (!found) return false;
    }
    return true;
  }
  // With more than 8 attributes the nested search would grow with the square of the count, so
  // sorted copies are compared instead.
  auto key = [](const Attribute& at) { return std::make_tuple(at.name, at.name_space, at.value); };
  std::vector<std::tuple<std::string_view, AttributeNamespace, std::string_view>> x, y;
  for (uint32_t i = 0; i < a->attribute_count; ++i) {
    x.push_back(key(a->attributes[i]));
    y.push_back(key(b->attributes[i]));
  }
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  return x == y;
}

bool equals_ignoring_case(std::string_view text, std::string_view lower_case) {
  if (text.size() != lower_case.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower_case[i]) return false;
  }
  return true;
}

}  // namespace

TreeBuilder::TreeBuilder(std::string_view page, Arena& arena) : tokenizer_(page, arena), arena_(arena) {
  // The document is a fragment node that holds the html element; it is not on the stack of open
  // elements.
  document_ = arena_.make<Node>();
  document_->kind = Node::Kind::kFragment;
}

// Even an empty page gives a full skeleton: the end-of-file token falls from the initial mode
// through the next ones, and on its way adds html, head and body before in_body lets it rest.
Node* TreeBuilder::build() {
  Token token;
  while (true) {
    // Set anew before each token, as the last one may have entered or left SVG or MathML, and the
    // tokenizer has to know before it reads "<![CDATA[".
    tokenizer_.set_cdata_allowed(!open_.empty() && !current()->is_html());
    tokenizer_.next(token);
    if (skip_line_feed_) {
      // The flag lasts for one token of whatever type. After "<pre>", the text "\n\nx" becomes
      // "\nx"; a text of just "\n" vanishes altogether.
      skip_line_feed_ = false;
      if (token.type == Type::kCharacters && token.text.starts_with('\n')) {
        token.text.remove_prefix(1);
        if (token.text.empty()) continue;
      }
    }
    process(token);
    if (token.type == Type::kEndOfFile) break;
  }
  for (Node* child = document_->first_child; child; child = child->next_sibling) {
    if (child->kind == Node::Kind::kElement) return child;
  }
  return nullptr;  // not reached: every page gets an html element
}

// ---- Dispatch -------------------------------------------------------------

bool TreeBuilder::uses_foreign_rules(const Token& t) const {
  // The end of the page is left to the insertion modes, which unwind open templates;
  // foreign_content has no case for it.
  if (open_.empty() || t.type == Type::kEndOfFile) return false;
  const Node* node = current();
  if (node->is_html()) return false;
  if (is_mathml_text_integration_point(node)) {
    // mglyph and malignmark stay MathML inside these elements; other start tags, and texts, count
    // as HTML.
    if (t.type == Type::kStartTag && t.tag != Tag::mglyph && t.tag != Tag::malignmark) return false;
    if (t.type == Type::kCharacters) return false;
  }
  // An svg element directly in annotation-xml goes by the HTML rules whatever the encoding, so
  // that in_body opens it in the SVG namespace.
  if (node->name_space == Namespace::kMathMl && node->tag == Tag::annotation_xml && t.type == Type::kStartTag &&
      t.tag == Tag::svg) {
    return false;
  }
  // End tags are not let through: they stay with foreign_content, which looks for the open element
  // they close.
  if (is_html_integration_point(node) && (t.type == Type::kStartTag || t.type == Type::kCharacters)) return false;
  return true;
}

// Handlers call this again to reprocess a token. The choice of rules is made afresh then, since
// popping elements may have changed the current node.
void TreeBuilder::process(Token& t) {
  if (uses_foreign_rules(t)) return foreign_content(t);
  process_in(mode_, t);
}

// Runs the rules of `mode` without asking whether the current node is foreign, and without
// changing mode_.
void TreeBuilder::process_in(Mode mode, Token& t) {
  switch (mode) {
    case Mode::kInitial: return initial(t);
    case Mode::kBeforeHtml: return before_html(t);
    case Mode::kBeforeHead: return before_head(t);
    case Mode::kInHead: return in_head(t);
    case Mode::kAfterHead: return after_head(t);
    case Mode::kInBody: return in_body(t);
    case Mode::kText: return text(t);
    case Mode::kInTable: return in_table(t);
    case Mode::kInTableText: return in_table_text(t);
    case Mode::kInCaption: return in_caption(t);
    case Mode::kInColumnGroup: return in_column_group(t);
    case Mode::kInTableBody: return in_table_body(t);
    case Mode::kInRow: return in_row(t);
    case Mode::kInCell: return in_cell(t);
    case Mode::kInSelect: return in_select(t);
    case Mode::kInSelectInTable: return in_select_in_table(t);
    case Mode::kInTemplate: return in_template(t);
    case Mode::kAfterBody: return after_body(t);
    case Mode::kInFrameset: return in_frameset(t);
    case Mode::kAfterFrameset: return after_frameset(t);
    case Mode::kAfterAfterBody: return after_after_body(t);
    case Mode::kAfterAfterFrameset: return after_after_frameset(t);
  }
}

// ---- Elements and the stack -------------------------------------------------

Node* TreeBuilder::create_element(const Token& t, Namespace ns) {
  // Makes a node without a parent and off the stack; insert_element does both. Tag names reach the
  // tokenizer's output in lower case, so SVG needs its mixed-case spelling put back here.
  Node* element = arena_.make<Node>();
  element->name_space = ns;
  element->tag = t.tag;
  const std::string_view name = ns == Namespace::kSvg ? svg_element_name(t.name) : t.name;
  // The node keeps a pointer to the name, which therefore has to live as long as the tree: in the
  // page, the arena or a constant.
  element->data = name.data();
  element->size = static_cast<uint32_t>(name.size());
  if (t.attributes && !t.attributes->empty()) {
    element->attribute_count = static_cast<uint32_t>(t.attributes->size());
    element->attributes = arena_.make_array<Attribute>(t.attributes->size());
    // Copied because the token's vector is reused for the next tag.
    std::copy(t.attributes->begin(), t.attributes->end(), element->attributes);
    for (uint32_t i = 0; i < element->attribute_count; ++i) {
      Attribute& a = element->attributes[i];
      if (ns == Namespace::kSvg) adjust_svg_attribute(a);
      if (ns == Namespace::kMathMl) adjust_mathml_attribute(a);
      // Runs for both foreign namespaces, after the adjustment special to SVG or MathML.
      if (ns != Namespace::kHtml) adjust_foreign_attribute(a);
    }
  }
  // Looks the encoding up once, at creation: "Text/HTML" makes the element an HTML integration
  // point, another value or none does not.
  if (ns == Namespace::kMathMl && t.tag == Tag::annotation_xml) {
    if (const Attribute* encoding = element->attribute("encoding")) {
      element->html_integration_point = equals_ignoring_case(encoding->value, "text/html") ||
                                        equals_ignoring_case(encoding->value, "application/xhtml+xml");
    }
  }
  // The children of a template go under this separate fragment, not under the element;
  // appropriate_place makes the switch.
  if (ns == Namespace::kHtml && t.tag == Tag::template_) {
    element->template_contents = arena_.make<Node>();
    element->template_contents->kind = Node::Kind::kFragment;
  }
  return element;
}

// Shares the attribute array and its hash with the original instead of copying them, which also
// lets same_attributes answer at once. The copy has no children and no parent.
Node* TreeBuilder::clone(const Node* e) {
  Node* copy = arena_.make<Node>();
  copy->name_space = e->name_space;
  copy->tag = e->tag;
  copy->data = e->data;
  copy->size = e->size;
  copy->attribute_count = e->attribute_count;
  copy->attributes_hash = e->attributes_hash;
  copy->attributes = e->attributes;  // never changed after creation for formatting elements
  return copy;
}

// Returns a parent and the child to insert before, or null to append. Usually that is the end of
// the current node. While foster_parenting_ is set and the target is a table or one of its
// sections or rows, content that does not belong in a table is moved out of it.
TreeBuilder::Place TreeBuilder::appropriate_place(Node* override_target) {
  Node* target = override_target ? override_target : current();
  Place place{target, nullptr};
  if (foster_parenting_ && target->is_html() &&
      one_of(target->tag, {Tag::table, Tag::tbody, Tag::tfoot, Tag::thead, Tag::tr})) {
    int last_template = -1;
    int last_table = -1;
    // Walks from the innermost element and stops once both the last template and the last table
    // are known.
    for (int i = static_cast<int>(open_.size()) - 1; i >= 0 && (last_template < 0 || last_table < 0); --i) {
      if (last_template < 0 && open_[i]->is(Tag::template_)) last_template = i;
      if (last_table < 0 && open_[i]->is(Tag::table)) last_table = i;
    }
    // A template opened inside the table is nearer than the table, so the content stays in the
    // template.
    if (last_template >= 0 && (last_table < 0 || last_template > last_table)) {
      place = {open_[last_template], nullptr};
    } else if (last_table < 0) {
      place = {open_[0], nullptr};
    } else if (open_[last_table]->parent) {
      // The usual case: right before the table, so that in "<table>x" the text becomes the table's
      // previous sibling.
      place = {open_[last_table]->parent, open_[last_table]};
    } else {
      // A table taken out of the tree has no place before it, so the element below it on the stack
      // takes the content. html sits at 0, so the index is not negative.
      place = {open_[last_table - 1], nullptr};
    }
  }
  // Comes last, so that it holds for each way of choosing the parent.
  if (place.parent->is(Tag::template_)) place.parent = place.parent->template_contents;
  return place;
}

// The place is worked out before the push, while the current node is still the future parent.
Node* TreeBuilder::insert_element(Node* element) {
  const Place place = appropriate_place();
  place.parent->insert_before(element, place.before);
  push(element);
  return element;
}

// For elements that the page leaves out, such as head, body or tbody. The token has no attribute
// list at all, which create_element allows for.
Node* TreeBuilder::insert_html(Tag tag) {
  Token token;
  token.type = Type::kStartTag;
  token.tag = tag;
  token.name = name_of(tag);
  return insert_html(token);
}

// In SVG and MathML a tag such as "<path/>" has no content, so its element leaves the stack at
// once.
void TreeBuilder::insert_foreign(const Token& t, Namespace ns) {
  insert_element(create_element(t, ns));
  if (t.self_closing) pop();
}

// `text` has to live in the page or the arena, since a new text node points to it rather than
// copying. Text next to an existing text node joins it, so that siblings do not split one run of
// text.
void TreeBuilder::insert_characters(std::string_view text) {
  if (text.empty()) return;
  const Place place = appropriate_place();
  // Text directly under the document, outside html, is dropped.
  if (place.parent == document_) return;
  Node* last = place.before ? place.before->previous_sibling : place.parent->last_child;
  if (last && last->kind == Node::Kind::kText) {
    // A capacity of 0 marks a node that still points to foreign bytes. "1 < 2" arrives as "1 ",
    // "<" and " 2"; the three touch in the page, so the node just grows from 2 to 3 to 5 bytes and
    // nothing is copied.
    if (last->capacity == 0 && last->data + last->size == text.data()) {
      last->size += static_cast<uint32_t>(text.size());  // the page's next bytes
      return;
    }
    const size_t size = last->size + text.size();
    if (size > last->capacity) {
      // Room for twice the text, so that many small pieces do not copy it each time. For 10 + 5
      // bytes the buffer gets 64, for 40 + 20 it gets 120.
      const size_t capacity = std::max<size_t>(size * 2, 64);
      char* grown = arena_.make_array<char>(capacity);
      std::memcpy(grown, last->data, last->size);
      last->data = grown;
      last->capacity = static_cast<uint32_t>(capacity);
    }
    // The cast is sound because a capacity that holds the text means the buffer was made above, so
    // these bytes are not the page's.
    std::memcpy(const_cast<char*>(last->data) + last->size, text.data(), text.size());
    last->size = static_cast<uint32_t>(size);
    return;
  }
  Node* node = arena_.make<Node>();
  node->kind = Node::Kind::kText;
  node->data = text.data();
  node->size = static_cast<uint32_t>(text.size());
  place.parent->insert_before(node, place.before);
}

// Keeps the number of open HTML elements for each tag, and for each name where the tag is kOther.
// in_scope and any_other_end_tag rely on it to skip walks, so whatever adds to or takes from open_
// has to call it.
void TreeBuilder::count_open(const Node* element, int change) {
  if (!element->is_html()) return;
  open_count_[static_cast<size_t>(element->tag)] += change;
  if (element->tag == Tag::kOther) open_other_count_[element->name()] += change;
}

// A name once counted stays in the map with 0, hence the test of the number as well as of the
// entry.
bool TreeBuilder::html_element_named_on_stack(const Token& t) const {
  if (t.tag != Tag::kOther) return open_count_[static_cast<size_t>(t.tag)] > 0;
  const auto found = open_other_count_.find(t.name);
  return found != open_other_count_.end() && found->second > 0;
}

void TreeBuilder::push(Node* element) {
  open_.push_back(element);
  count_open(element, 1);
}

// Counts before removing, while the element is still at hand. The stack must not be empty.
void TreeBuilder::pop() {
  count_open(open_.back(), -1);
  open_.pop_back();
}

// Takes the element out from wherever it is and leaves those above it open. An element that is not
// on the stack changes nothing, counts included.
void TreeBuilder::remove_from_stack(Node* element) {
  auto found = std::find(open_.rbegin(), open_.rend(), element);
  if (found == open_.rend()) return;
  count_open(element, -1);
  // The base of a reverse iterator points one element further on, so the next one's base is the
  // element found.
  open_.erase(std::next(found).base());
}

bool TreeBuilder::on_stack(const Node* element) const {
  return std::find(open_.rbegin(), open_.rend(), element) != open_.rend();
}

// Pops the element found as well. Without one the whole stack would be emptied, so a caller has to
// know that it is open, mostly through in_scope.
void TreeBuilder::pop_until(Tag tag) {
  while (!open_.empty()) {
    const bool found = current()->is(tag);
    pop();
    if (found) return;
  }
}

void TreeBuilder::pop_until_heading() {
  while (!open_.empty()) {
    const bool found = current()->is_html() && is_heading(current()->tag);
    pop();
    if (found) return;
  }
}

// The count gives a quick no when nothing of this tag is open; it says nothing about boundaries,
// so a positive count still needs the walk.
bool TreeBuilder::in_scope(Tag tag, Scope scope) const {
  if (open_count_[static_cast<size_t>(tag)] == 0) return false;
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    // The match is tested before the boundary, because the tag looked for may be a boundary
    // itself, as table is in table scope.
    if ((*it)->is(tag)) return true;
    if (ends(*it, static_cast<int>(scope))) return false;
  }
  return false;
}

// Asks for this very node, where in_scope would accept another element of the same tag.
bool TreeBuilder::element_in_scope(const Node* element, Scope scope) const {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (*it == element) return true;
    if (ends(*it, static_cast<int>(scope))) return false;
  }
  return false;
}

// Pops elements whose end tag may be left out, up to the first of another kind or of the tag
// `except`. With dd and then p on top and dd as `except`, the p goes and the dd stays for the
// caller to pop.
void TreeBuilder::generate_implied_end_tags(Tag except) {
  while (!open_.empty()) {
    const Node* node = current();
    if (!node->is_html() || node->tag == except ||
        !one_of(node->tag,
                {Tag::dd, Tag::dt, Tag::li, Tag::optgroup, Tag::option, Tag::p, Tag::rb, Tag::rp, Tag::rt, Tag::rtc})) {
      return;
    }
    pop();
  }
}

// The wider set for the end of a template, whose content may stop in the middle of a table:
// caption, cells, rows and sections go too.
void TreeBuilder::generate_all_implied_end_tags() {
  while (!open_.empty()) {
    const Node* node = current();
    if (!node->is_html() || !one_of(node->tag, {Tag::caption, Tag::colgroup, Tag::dd, Tag::dt, Tag::li, Tag::optgroup,
                                                Tag::option, Tag::p, Tag::rb, Tag::rp, Tag::rt, Tag::rtc, Tag::tbody,
                                                Tag::td, Tag::tfoot, Tag::th, Tag::thead, Tag::tr})) {
      return;
    }
    pop();
  }
}

// p itself is the exception in the first step, so that the second finds it. A button between the
// current node and the p keeps the p open.
void TreeBuilder::close_p_if_in_button_scope() {
  if (!in_scope(Tag::p, Scope::kButton)) return;
  generate_implied_end_tags(Tag::p);
  pop_until(Tag::p);
}

// Leaves the element found on the stack. Callers include html in their lists, and since html is at
// the bottom, the loop stops before the stack is empty.
void TreeBuilder::clear_stack_back_to(std::initializer_list<Tag> tags) {
  while (!(current()->is_html() && one_of(current()->tag, tags))) pop();
}

// Finds the mode from the innermost open element that decides it, for use after a table, select or
// template was closed. Elements such as div decide nothing and are passed over.
void TreeBuilder::reset_insertion_mode() {
  for (size_t i = open_.size(); i-- > 0;) {
    const Node* node = open_[i];
    const bool last = i == 0;
    if (!node->is_html()) continue;
    switch (node->tag) {
      case Tag::select:
        if (!last) {
          // A select within a table needs the mode that lets table tags close it; a template
          // between the two cuts it off from the table.
          for (size_t k = i; k-- > 0;) {
            if (open_[k]->is(Tag::template_)) break;
            if (open_[k]->is(Tag::table)) {
              mode_ = Mode::kInSelectInTable;
              return;
            }
          }
        }
        mode_ = Mode::kInSelect;
        return;
      case Tag::td:
      case Tag::th:
        if (!last) {
          mode_ = Mode::kInCell;
          return;
        }
        break;
      case Tag::tr: mode_ = Mode::kInRow; return;
      case Tag::tbody:
      case Tag::thead:
      case Tag::tfoot: mode_ = Mode::kInTableBody; return;
      case Tag::caption: mode_ = Mode::kInCaption; return;
      case Tag::colgroup: mode_ = Mode::kInColumnGroup; return;
      case Tag::table: mode_ = Mode::kInTable; return;
      // The mode the template was last working in, so the two stacks have to shrink together: a
      // template is popped before its mode, and this runs after both.
      case Tag::template_: mode_ = template_modes_.back(); return;
      case Tag::head:
        if (!last) {
          mode_ = Mode::kInHead;
          return;
        }
        break;
      case Tag::body: mode_ = Mode::kInBody; return;
      case Tag::frameset: mode_ = Mode::kInFrameset; return;
      // Reached with neither head nor body open. head_ tells whether the head is already over or
      // still to come.
      case Tag::html: mode_ = head_ ? Mode::kAfterHead : Mode::kBeforeHead; return;
      default: break;
    }
    if (last) break;
  }
  mode_ = Mode::kInBody;
}

// Switches tokenizer and builder together: the tokenizer gives the content as one text followed by
// the end tag, and text() handles both and goes back to original_mode_. An element such as style
// in a table thus returns to the table mode.
void TreeBuilder::raw_text_element(const Token& t, Tokenizer::State state) {
  insert_html(t);
  tokenizer_.set_state(state);
  original_mode_ = mode_;
  mode_ = Mode::kText;
}

// For a second html or body tag: names the element already has keep their first value, and just
// the new ones are added.
void TreeBuilder::add_missing_attributes(Node* element, const Token& t) {
  if (!t.attributes || t.attributes->empty()) return;
  std::vector<Attribute> merged(element->attributes, element->attributes + element->attribute_count);
  for (const Attribute& a : *t.attributes) {
    if (!element->attribute(a.name)) merged.push_back(a);
  }
  if (merged.size() == element->attribute_count) return;
  // Goes into a new array of the larger size; the old one stays as it was.
  element->attributes = arena_.make_array<Attribute>(merged.size());
  std::copy(merged.begin(), merged.end(), element->attributes);
  element->attribute_count = static_cast<uint32_t>(merged.size());
}

// ---- Active formatting elements ---------------------------------------------

void TreeBuilder::push_formatting(Node* element) {
  // The hashes are added up, so that the order of the attributes does not matter, just as it does
  // not for same_attributes. Equal hashes are a filter only; same_attributes decides.
  size_t hash = 0;
  for (uint32_t i = 0; i < element->attribute_count; ++i) {
    const Attribute& a = element->attributes[i];
    hash += std::hash<std::string_view>()(a.name) * 31 + std::hash<std::string_view>()(a.value);
  }
  element->attributes_hash = static_cast<uint32_t>(hash ^ (hash >> 32));
  // At most three entries of the same name and attributes after the last
  // marker: the earliest goes. Comparing attribute counts first keeps long
  // lists of differing elements cheap to search.
  int same = 0;
  size_t earliest = 0;
  for (size_t i = formatting_.size(); i-- > 0;) {
    const Node* entry = formatting_[i];
    // A marker ends the search: entries from outside a cell, caption or object do not count.
    if (entry == nullptr) break;
    if (entry->tag == element->tag && entry->name_space == element->name_space &&
        entry->attributes_hash == element->attributes_hash && same_attributes(entry, element)) {
      ++same;
      // The walk goes from newest to oldest, so the last index stored is the earliest. With a
      // fourth "<b>", entry 0 goes and three remain after the push.
      earliest = i;
    }
  }
  if (same >= 3) formatting_.erase(formatting_.begin() + static_cast<std::ptrdiff_t>(earliest));
  formatting_.push_back(element);
}

// Reopens formatting elements that were closed by something other than their own end tag. In
// "<p><b><i>x</p><p>y" the list still holds b and i when y arrives; both are cloned in that order,
// and y lands in a b and i of its own inside the second p.
void TreeBuilder::reconstruct_formatting() {
  if (formatting_.empty()) return;
  size_t i = formatting_.size() - 1;
  // When the last entry is a marker or still open, those before it need nothing.
  if (formatting_[i] == nullptr || on_stack(formatting_[i])) return;
  // Goes back to the oldest entry that needs reopening: the one right after a marker or after an
  // entry that is still open.
  while (i > 0) {
    if (formatting_[i - 1] == nullptr || on_stack(formatting_[i - 1])) break;
    --i;
  }
  for (; i < formatting_.size(); ++i) {
    // The clone replaces its original in the list, so that a later end tag finds the node that is
    // really open.
    formatting_[i] = insert_element(clone(formatting_[i]));
  }
}

// Removes the marker too, and so undoes exactly what was added since the cell, caption, object or
// template began.
void TreeBuilder::clear_formatting_to_marker() {
  while (!formatting_.empty()) {
    const Node* entry = formatting_.back();
    formatting_.pop_back();
    if (entry == nullptr) return;
  }
}

// Returns false when the end tag is to be handled as any other end tag.
bool TreeBuilder::adoption_agency(const Token& t) {
  // Closes a formatting element whose tag overlaps others. "<b>1<p>2</b>3</p>" becomes
  // "<b>1</b><p><b>2</b>3</p>": the p moves out of the b, a clone of the b takes over the p's
  // children, and a second round closes that clone, so that 3 is no longer bold.
  Node* node = current();
  // The plain case first: the element is the current node and not in the formatting list, so there
  // is nothing to rearrange.
  if (node->is(t.tag) && std::find(formatting_.begin(), formatting_.end(), node) == formatting_.end()) {
    pop();
    return true;
  }
  // Bounded, as each round may leave a clone for the next to deal with; deep misnesting stays
  // partly unresolved after 8.
  for (int outer = 0; outer < 8; ++outer) {
    // The last formatting element of this name after the last marker.
    size_t f = formatting_.size();
    for (size_t i = formatting_.size(); i-- > 0;) {
      if (formatting_[i] == nullptr) break;
      if (formatting_[i]->is(t.tag)) {
        f = i;
        break;
      }
    }
    if (f == formatting_.size()) return false;
    Node* formatting = formatting_[f];
    const auto stack_at = std::find(open_.begin(), open_.end(), formatting);
    // In the list but no longer open, as after its parent was closed: the end tag just keeps it
    // from being reopened.
    if (stack_at == open_.end()) {
      formatting_.erase(formatting_.begin() + static_cast<std::ptrdiff_t>(f));
      return true;
    }
    // Open, but behind a boundary such as a table cell: the end tag is ignored and the entry
    // stays.
    if (!element_in_scope(formatting, Scope::kDefault)) return true;
    const size_t formatting_index = static_cast<size_t>(stack_at - open_.begin());
    // 0 stands for "none found", which is unambiguous because the search begins above the
    // formatting element. The block found is the special element closest to it on the stack.
    size_t furthest_index = 0;
    for (size_t i = formatting_index + 1; i < open_.size(); ++i) {
      if (is_special(open_[i])) {
        furthest_index = i;
        break;
      }
    }
    // No block inside, so popping is enough. For "<b><i>x</b>y" both elements close, but the i
    // stays in the list and is reopened for y.
    if (furthest_index == 0) {
      while (current() != formatting) pop();
      pop();
      formatting_.erase(formatting_.begin() + static_cast<std::ptrdiff_t>(f));
      return true;
    }
    Node* furthest = open_[furthest_index];
    // html is at the bottom and is no formatting element, so there is an element below this one.
    Node* common_ancestor = open_[formatting_index - 1];
    // The index at which the clone will enter the list; the inner loop moves it when entries
    // before it go or when a later place is right.
    size_t bookmark = f;
    Node* last = furthest;
    size_t node_index = furthest_index;
    // Goes down the stack from the block to the formatting element. What is not in the formatting
    // list is taken off the stack; the rest is cloned, and the clones are nested around the block.
    for (int inner = 1;; ++inner) {
      // Decremented before use: after an erase at node_index the elements above have moved down,
      // and the next one below is still at node_index - 1.
      node = open_[--node_index];
      if (node == formatting) break;
      auto entry = std::find(formatting_.begin(), formatting_.end(), node);
      // From the fourth element on, entries are dropped from the list instead of being cloned,
      // which limits how many clones a round makes. An entry before the bookmark shifts it by one.
      if (inner > 3 && entry != formatting_.end()) {
        if (static_cast<size_t>(entry - formatting_.begin()) < bookmark) --bookmark;
        formatting_.erase(entry);
        entry = formatting_.end();
      }
      if (entry == formatting_.end()) {
        // A direct erase, so the count has to be corrected by hand. The replacement further down
        // has the same tag and leaves the count as it is.
        count_open(node, -1);
        open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(node_index));
        continue;
      }
      Node* replacement = clone(node);
      *entry = replacement;
      open_[node_index] = replacement;
      node = replacement;
      // Applies to the innermost clone alone: the new formatting entry has to come right after it
      // in the list.
      if (last == furthest) bookmark = static_cast<size_t>(entry - formatting_.begin()) + 1;
      node->append_child(last);
      last = node;
    }
    // Goes through appropriate_place so that a block whose ancestor is part of a table is moved
    // before the table while foster parenting is on.
    const Place place = appropriate_place(common_ancestor);
    place.parent->insert_before(last, place.before);
    // The loop relies on append_child taking the child away from its old parent, or first_child
    // would not change. Afterwards the clone is the block's one child.
    Node* replacement = clone(formatting);
    while (furthest->first_child) replacement->append_child(furthest->first_child);
    furthest->append_child(replacement);
    // The formatting entry moves to the bookmark.
    const size_t old =
        static_cast<size_t>(std::find(formatting_.begin(), formatting_.end(), formatting) - formatting_.begin());
    // Inserting first shifts an old entry at or after the bookmark by one, hence old + 1. With old
    // 0 and bookmark 2 in [b, i] the list becomes [b, i, b'] and then [i, b']; with both at 0 it
    // becomes [b', b] and then [b'].
    formatting_.insert(formatting_.begin() + static_cast<std::ptrdiff_t>(bookmark), replacement);
    formatting_.erase(formatting_.begin() + static_cast<std::ptrdiff_t>(old < bookmark ? old : old + 1));
    // And in the stack: out of its place, in just below the furthest block.
    remove_from_stack(formatting);
    // "Below" in the sense of the tree: one place further towards the current node, as the clone
    // is now a child of the block.
    const auto below = std::find(open_.begin(), open_.end(), furthest) + 1;
    open_.insert(below, replacement);
    count_open(replacement, 1);
  }
  return true;
}

// For elements without rules of their own, such as span or unknown ones. Closes the innermost
// element of that name together with what is open inside it, unless a special element such as div
// stands between: then the tag is ignored.
void TreeBuilder::any_other_end_tag(const Token& t) {
  // Without an element of that name the walk below ends at a special element
  // having done nothing: skip it, so that deep nesting costs no walk per tag.
  if (!html_element_named_on_stack(t)) return;
  for (size_t i = open_.size(); i-- > 0;) {
    Node* node = open_[i];
    if (node->is_html() && node->name() == t.name) {
      // The tag itself is the exception, or an element of a kind with an optional end tag could be
      // popped here and the loop below would miss it.
      generate_implied_end_tags(t.tag);
      while (current() != node) pop();
      pop();
      return;
    }
    if (is_special(node)) return;
  }
}

// ---- Insertion modes --------------------------------------------------------

void TreeBuilder::initial(Token& t) {
  // White space and comments before the document type are dropped, and so is the white space at
  // the start of a text with other characters.
  if (t.type == Type::kCharacters) {
    t.text.remove_prefix(leading_space(t.text));
    if (t.text.empty()) return;
  } else if (t.type == Type::kComment) {
    return;
  } else if (t.type == Type::kDocumentType) {
    quirks_ = is_quirks_document_type(t.document_type);
    mode_ = Mode::kBeforeHtml;
    return;
  }
  // Whatever else comes first, the end of the page included, means that there is no document type:
  // the page is in quirks mode, and the token goes to the next mode.
  quirks_ = true;
  mode_ = Mode::kBeforeHtml;
  process(t);
}

// Attaches html to the document by hand, as no element is open yet for insert_element to put it
// in.
void TreeBuilder::before_html(Token& t) {
  switch (t.type) {
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kCharacters:
      t.text.remove_prefix(leading_space(t.text));
      if (t.text.empty()) return;
      break;
    case Type::kStartTag:
      if (t.tag == Tag::html) {
        Node* html = create_element(t, Namespace::kHtml);
        document_->append_child(html);
        push(html);
        mode_ = Mode::kBeforeHead;
        return;
      }
      break;
    case Type::kEndTag:
      // Other end tags have nothing to close here and are dropped, without bringing the html
      // element into being.
      if (!one_of(t.tag, {Tag::head, Tag::body, Tag::html, Tag::br})) return;
      break;
    default: break;
  }
  Node* html = arena_.make<Node>();
  html->tag = Tag::html;
  html->data = "html";
  html->size = 4;
  document_->append_child(html);
  push(html);
  mode_ = Mode::kBeforeHead;
  process(t);
}

void TreeBuilder::before_head(Token& t) {
  switch (t.type) {
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kCharacters:
      t.text.remove_prefix(leading_space(t.text));
      if (t.text.empty()) return;
      break;
    case Type::kStartTag:
      // in_body just adds the attributes that html lacks.
      if (t.tag == Tag::html) return in_body(t);
      if (t.tag == Tag::head) {
        head_ = insert_html(t);
        mode_ = Mode::kInHead;
        return;
      }
      break;
    case Type::kEndTag:
      if (!one_of(t.tag, {Tag::head, Tag::body, Tag::html, Tag::br})) return;
      break;
    default: break;
  }
  // The head is made for pages that leave it out as well; after_head relies on head_ being set.
  head_ = insert_html(Tag::head);
  mode_ = Mode::kInHead;
  process(t);
}

void TreeBuilder::in_head(Token& t) {
  // Other modes lend their tokens to this method, but just the start tags listed below and
  // template end tags. Those cases return, so the pop at the end, which takes the head to be the
  // current node, is reached from the head mode alone.
  switch (t.type) {
    case Type::kCharacters: {
      const size_t space = leading_space(t.text);
      insert_characters(t.text.substr(0, space));
      t.text.remove_prefix(space);
      if (t.text.empty()) return;
      break;
    }
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kStartTag:
      switch (t.tag) {
        case Tag::html: return in_body(t);
        case Tag::base:
        case Tag::basefont:
        case Tag::bgsound:
        case Tag::link:
        case Tag::meta:
          insert_html(t);
          // No content and no end tag, so the element leaves the stack at once.
          pop();
          return;
        case Tag::title: return raw_text_element(t, Tokenizer::State::kRcdata);
        case Tag::noscript:  // scripting is enabled
        case Tag::noframes:
        case Tag::style: return raw_text_element(t, Tokenizer::State::kRawText);
        // The same steps as raw_text_element, with the tokenizer state in which "<!--" can hide an
        // end tag.
        case Tag::script: {
          const Place place = appropriate_place();
          Node* script = create_element(t, Namespace::kHtml);
          place.parent->insert_before(script, place.before);
          push(script);
          tokenizer_.set_state(Tokenizer::State::kScriptData);
          original_mode_ = mode_;
          mode_ = Mode::kText;
          return;
        }
        case Tag::template_:
          insert_html(t);
          // Four things start together: the element, a marker in the formatting list, the mode and
          // its entry in template_modes_. The end tag below, and the end of the page in
          // in_template, undo them together.
          formatting_.push_back(nullptr);
          frameset_ok_ = false;
          mode_ = Mode::kInTemplate;
          template_modes_.push_back(Mode::kInTemplate);
          return;
        case Tag::head: return;
        default: break;
      }
      break;
    case Type::kEndTag:
      switch (t.tag) {
        case Tag::head:
          pop();
          mode_ = Mode::kAfterHead;
          return;
        case Tag::body:
        case Tag::html:
        case Tag::br: break;
        case Tag::template_:
          // A stray end tag must not reach pop_until, which would empty the stack.
          if (!template_on_stack()) return;
          generate_all_implied_end_tags();
          pop_until(Tag::template_);
          clear_formatting_to_marker();
          template_modes_.pop_back();
          reset_insertion_mode();
          return;
        default: return;
      }
      break;
    default: break;
  }
  // Text or a tag that does not belong in a head ends it; the token is then read again by
  // after_head.
  pop();  // the head
  mode_ = Mode::kAfterHead;
  process(t);
}

void TreeBuilder::after_head(Token& t) {
  switch (t.type) {
    case Type::kCharacters: {
      const size_t space = leading_space(t.text);
      insert_characters(t.text.substr(0, space));
      t.text.remove_prefix(space);
      if (t.text.empty()) return;
      break;
    }
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kStartTag:
      switch (t.tag) {
        case Tag::html: return in_body(t);
        case Tag::body:
          insert_html(t);
          frameset_ok_ = false;
          mode_ = Mode::kInBody;
          return;
        case Tag::frameset:
          insert_html(t);
          mode_ = Mode::kInFrameset;
          return;
        case Tag::base:
        case Tag::basefont:
        case Tag::bgsound:
        case Tag::link:
        case Tag::meta:
        case Tag::noframes:
        case Tag::script:
        case Tag::style:
        case Tag::template_:
        case Tag::title: {
          // A tag of the head that comes late still goes into the head, which is put back on the
          // stack for it. mode_ is not touched for this, so raw text elements come back to the
          // mode after the head.
          Node* head = head_;
          push(head);
          in_head(t);
          // Not a pop: a script, style or template just opened lies above the head and has to stay
          // open.
          remove_from_stack(head);
          return;
        }
        case Tag::head: return;
        default: break;
      }
      break;
    case Type::kEndTag:
      if (t.tag == Tag::template_) return in_head(t);
      if (!one_of(t.tag, {Tag::body, Tag::html, Tag::br})) return;
      break;
    default: break;
  }
  // Anything else starts the body, even when the page has no body tag. The token, the end of the
  // page included, then goes to in_body.
  insert_html(Tag::body);
  mode_ = Mode::kInBody;
  process(t);
}

void TreeBuilder::in_body(Token& t) {
  switch (t.type) {
    case Type::kCharacters: {
      std::string_view text = t.text;
      std::string without_nulls;
      // U+0000 is dropped in body content. A text of nothing else returns before formatting
      // elements are reopened for it.
      if (text.find('\0') != std::string_view::npos) {
        for (char c : text) {
          if (c != '\0') without_nulls += c;
        }
        // The arena copy outlives this call, as the text node will point to it.
        text = arena_.copy(without_nulls);
        if (text.empty()) return;
      }
      // Reopening comes first, so that the text lands inside the formatting elements.
      reconstruct_formatting();
      insert_characters(text);
      // Once the page has shown real content, a later frameset tag can no longer replace the body.
      if (!all_space(text)) frameset_ok_ = false;
      return;
    }
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kStartTag: return in_body_start_tag(t);
    case Type::kEndTag: return in_body_end_tag(t);
    case Type::kEndOfFile:
      // Templates still open at the end of the page are closed one after the other by in_template.
      if (!template_modes_.empty()) return in_template(t);
      return;
    default: return;
  }
}

void TreeBuilder::in_body_start_tag(Token& t) {
  switch (t.tag) {
    case Tag::html:
      // Inside a template the tag would otherwise change the page's own html element from content
      // that is kept apart.
      if (!template_on_stack()) add_missing_attributes(open_[0], t);
      return;
    case Tag::base:
    case Tag::basefont:
    case Tag::bgsound:
    case Tag::link:
    case Tag::meta:
    case Tag::noframes:
    case Tag::script:
    case Tag::style:
    case Tag::template_:
    case Tag::title: return in_head(t);
    case Tag::body:
      // On a page with a body, html is at 0 and body at 1. The size is tested first, since html
      // may be the only open element.
      if (open_.size() == 1 || !open_[1]->is(Tag::body) || template_on_stack()) return;
      frameset_ok_ = false;
      add_missing_attributes(open_[1], t);
      return;
    case Tag::frameset:
      if (open_.size() == 1 || !open_[1]->is(Tag::body) || !frameset_ok_) return;
      // The body and what was read into it are taken out of the tree, then the stack is cut to
      // html so that the frameset becomes html's child.
      open_[1]->remove();
      while (open_.size() > 1) pop();
      insert_html(t);
      mode_ = Mode::kInFrameset;
      return;
    case Tag::address:
    case Tag::article:
    case Tag::aside:
    case Tag::blockquote:
    case Tag::center:
    case Tag::details:
    case Tag::dialog:
    case Tag::dir:
    case Tag::div:
    case Tag::dl:
    case Tag::fieldset:
    case Tag::figcaption:
    case Tag::figure:
    case Tag::footer:
    case Tag::header:
    case Tag::hgroup:
    case Tag::main:
    case Tag::menu:
    case Tag::nav:
    case Tag::ol:
    case Tag::p:
    case Tag::search:
    case Tag::section:
    case Tag::summary:
    case Tag::ul:
      // A p cannot hold these elements: "<p>a<div>b" gives a p followed by a div, not a div in a
      // p.
      close_p_if_in_button_scope();
      insert_html(t);
      return;
    case Tag::h1:
    case Tag::h2:
    case Tag::h3:
    case Tag::h4:
    case Tag::h5:
    case Tag::h6:
      close_p_if_in_button_scope();
      // One heading does not nest directly in another: "<h1>a<h2>b" makes siblings.
      if (current()->is_html() && is_heading(current()->tag)) pop();
      insert_html(t);
      return;
    case Tag::pre:
    case Tag::listing:
      close_p_if_in_button_scope();
      insert_html(t);
      // The line break right after the tag is not content. build() drops it from the next token.
      skip_line_feed_ = true;
      frameset_ok_ = false;
      return;
    case Tag::form:
      // Forms do not nest, so a second form tag is dropped while form_ is set. In templates form_
      // is neither respected nor set.
      if (form_ && !template_on_stack()) return;
      close_p_if_in_button_scope();
      {
        Node* form = insert_html(t);
        if (!template_on_stack()) form_ = form;
      }
      return;
    case Tag::li:
    case Tag::dd:
    case Tag::dt: {
      frameset_ok_ = false;
      // Looks for an open item that the new one ends. In "<ul><li>a<li>b" the first li is closed;
      // in "<ul><li><ul><li>" the inner ul stops the search and the outer li stays open.
      for (size_t i = open_.size(); i-- > 0;) {
        const Node* node = open_[i];
        const bool match = t.tag == Tag::li ? node->is(Tag::li) : (node->is(Tag::dd) || node->is(Tag::dt));
        if (match) {
          const Tag tag = node->tag;
          generate_implied_end_tags(tag);
          pop_until(tag);
          break;
        }
        // address, div and p are special but let the search through, so "<li><div>a<li>b" still
        // ends the first item.
        if (is_special(node) && !node->is(Tag::address) && !node->is(Tag::div) && !node->is(Tag::p)) break;
      }
      close_p_if_in_button_scope();
      insert_html(t);
      return;
    }
    case Tag::plaintext:
      close_p_if_in_button_scope();
      insert_html(t);
      // No end tag leaves this state: the rest of the page is one text.
      tokenizer_.set_state(Tokenizer::State::kPlainText);
      return;
    case Tag::button:
      // A button within a button closes the outer one first.
      if (in_scope(Tag::button, Scope::kDefault)) {
        generate_implied_end_tags();
        pop_until(Tag::button);
      }
      reconstruct_formatting();
      insert_html(t);
      frameset_ok_ = false;
      return;
    case Tag::a: {
      // Links do not nest: a link still in the list since the last marker is closed as if its end
      // tag stood here.
      for (size_t i = formatting_.size(); i-- > 0;) {
        Node* entry = formatting_[i];
        if (entry == nullptr) break;
        if (entry->is(Tag::a)) {
          Token end;
          end.type = Type::kEndTag;
          end.tag = Tag::a;
          end.name = "a";
          if (!adoption_agency(end)) any_other_end_tag(end);
          // The adoption agency may leave the old link in the list or on the stack, for instance
          // when it is out of scope. It is removed from both, or it would be reopened around the
          // new link.
          auto still = std::find(formatting_.begin(), formatting_.end(), entry);
          if (still != formatting_.end()) formatting_.erase(still);
          remove_from_stack(entry);
          break;
        }
      }
      reconstruct_formatting();
      push_formatting(insert_html(t));
      return;
    }
    case Tag::b:
    case Tag::big:
    case Tag::code:
    case Tag::em:
    case Tag::font:
    case Tag::i:
    case Tag::s:
    case Tag::small:
    case Tag::strike:
    case Tag::strong:
    case Tag::tt:
    case Tag::u:
      reconstruct_formatting();
      push_formatting(insert_html(t));
      return;
    case Tag::nobr:
      reconstruct_formatting();
      // Reopening came first, so a nobr closed by its parent counts as open here. After the end
      // tag, the other formatting elements have to be reopened once more.
      if (in_scope(Tag::nobr, Scope::kDefault)) {
        Token end;
        end.type = Type::kEndTag;
        end.tag = Tag::nobr;
        end.name = "nobr";
        if (!adoption_agency(end)) any_other_end_tag(end);
        reconstruct_formatting();
      }
      push_formatting(insert_html(t));
      return;
    case Tag::applet:
    case Tag::marquee:
    case Tag::object:
      reconstruct_formatting();
      insert_html(t);
      // The marker keeps formatting from outside from being reopened inside, and the end tag
      // clears back to it.
      formatting_.push_back(nullptr);
      frameset_ok_ = false;
      return;
    case Tag::table:
      // In quirks mode the table stays inside an open p; otherwise it ends the p.
      if (!quirks_) close_p_if_in_button_scope();
      insert_html(t);
      frameset_ok_ = false;
      mode_ = Mode::kInTable;
      return;
    case Tag::area:
    case Tag::br:
    case Tag::embed:
    case Tag::img:
    case Tag::keygen:
    case Tag::wbr:
      reconstruct_formatting();
      insert_html(t);
      // Elements without content: inserted, then taken off the stack, so that what follows becomes
      // their sibling.
      pop();
      frameset_ok_ = false;
      return;
    case Tag::input: {
      reconstruct_formatting();
      Node* input = insert_html(t);
      pop();
      const Attribute* type = input->attribute("type");
      // A hidden input shows nothing, so it still allows a frameset to replace the body.
      if (!type || !equals_ignoring_case(type->value, "hidden")) frameset_ok_ = false;
      return;
    }
    case Tag::param:
    case Tag::source:
    case Tag::track:
      insert_html(t);
      pop();
      return;
    case Tag::hr:
      close_p_if_in_button_scope();
      insert_html(t);
      pop();
      frameset_ok_ = false;
      return;
    case Tag::image:
      // "image" is read as another spelling of img: the token is rewritten and goes through
      // process() again.
      t.tag = Tag::img;
      t.name = "img";
      return process(t);
    case Tag::textarea:
      insert_html(t);
      skip_line_feed_ = true;
      // Like raw_text_element, but references in the text are decoded, and a first line break is
      // dropped.
      tokenizer_.set_state(Tokenizer::State::kRcdata);
      original_mode_ = mode_;
      frameset_ok_ = false;
      mode_ = Mode::kText;
      return;
    case Tag::xmp:
      close_p_if_in_button_scope();
      reconstruct_formatting();
      frameset_ok_ = false;
      return raw_text_element(t, Tokenizer::State::kRawText);
    case Tag::iframe: frameset_ok_ = false; return raw_text_element(t, Tokenizer::State::kRawText);
    case Tag::noembed:
    case Tag::noscript:  // scripting is enabled
      return raw_text_element(t, Tokenizer::State::kRawText);
    case Tag::select:
      reconstruct_formatting();
      insert_html(t);
      frameset_ok_ = false;
      // mode_ is still the table mode when in_table passes the tag on to in_body, so it tells
      // whether table tags may close this select.
      if (mode_ == Mode::kInTable || mode_ == Mode::kInCaption || mode_ == Mode::kInTableBody ||
          mode_ == Mode::kInRow || mode_ == Mode::kInCell) {
        mode_ = Mode::kInSelectInTable;
      } else {
        mode_ = Mode::kInSelect;
      }
      return;
    case Tag::optgroup:
    case Tag::option:
      // An open option ends before the next one or before a group.
      if (current()->is(Tag::option)) pop();
      reconstruct_formatting();
      insert_html(t);
      return;
    case Tag::rb:
    case Tag::rtc:
      // Ends the ruby parts that are still open. For rp and rt below, an rtc is left open, since
      // they may stand inside it.
      if (in_scope(Tag::ruby, Scope::kDefault)) generate_implied_end_tags();
      insert_html(t);
      return;
    case Tag::rp:
    case Tag::rt:
      if (in_scope(Tag::ruby, Scope::kDefault)) generate_implied_end_tags(Tag::rtc);
      insert_html(t);
      return;
    case Tag::math: reconstruct_formatting(); return insert_foreign(t, Namespace::kMathMl);
    case Tag::svg: reconstruct_formatting(); return insert_foreign(t, Namespace::kSvg);
    // Tags that have a meaning only within a table, frameset or at the top of the page: ignored
    // here, with their content kept.
    case Tag::caption:
    case Tag::col:
    case Tag::colgroup:
    case Tag::frame:
    case Tag::head:
    case Tag::tbody:
    case Tag::td:
    case Tag::tfoot:
    case Tag::th:
    case Tag::thead:
    case Tag::tr: return;
    default:
      // span, label and the like, as well as unknown names: inserted as they come, without closing
      // anything.
      reconstruct_formatting();
      insert_html(t);
      return;
  }
}

void TreeBuilder::in_body_end_tag(Token& t) {
  switch (t.tag) {
    case Tag::template_: return in_head(t);
    case Tag::body:
      // The body stays on the stack, so content after the end tag still goes into it.
      if (in_scope(Tag::body, Scope::kDefault)) mode_ = Mode::kAfterBody;
      return;
    case Tag::html:
      if (!in_scope(Tag::body, Scope::kDefault)) return;
      mode_ = Mode::kAfterBody;
      // Handled first as the end of the body; read again, the tag then takes after_body to the
      // next mode.
      return process(t);
    case Tag::address:
    case Tag::article:
    case Tag::aside:
    case Tag::blockquote:
    case Tag::button:
    case Tag::center:
    case Tag::details:
    case Tag::dialog:
    case Tag::dir:
    case Tag::div:
    case Tag::dl:
    case Tag::fieldset:
    case Tag::figcaption:
    case Tag::figure:
    case Tag::footer:
    case Tag::header:
    case Tag::hgroup:
    case Tag::listing:
    case Tag::main:
    case Tag::menu:
    case Tag::nav:
    case Tag::ol:
    case Tag::pre:
    case Tag::search:
    case Tag::section:
    case Tag::summary:
    case Tag::ul:
      // An end tag without a matching open element in scope is ignored; this test is also what
      // makes pop_until below find its element.
      if (!in_scope(t.tag, Scope::kDefault)) return;
      generate_implied_end_tags();
      pop_until(t.tag);
      return;
    case Tag::form:
      if (!template_on_stack()) {
        // form_ is cleared even when the tag is then ignored, so that a new form can start.
        Node* node = form_;
        form_ = nullptr;
        if (node == nullptr || !element_in_scope(node, Scope::kDefault)) return;
        generate_implied_end_tags();
        // Takes out the form alone: elements opened in it and not closed stay open, which a pop
        // would not allow.
        remove_from_stack(node);
      } else {
        if (!in_scope(Tag::form, Scope::kDefault)) return;
        generate_implied_end_tags();
        pop_until(Tag::form);
      }
      return;
    case Tag::p:
      // An end tag without a p makes an empty one, which the next line closes.
      if (!in_scope(Tag::p, Scope::kButton)) insert_html(Tag::p);
      close_p_if_in_button_scope();
      return;
    case Tag::li:
      // The list boundary keeps the end tag in a nested ul or ol from closing an item outside it.
      if (!in_scope(Tag::li, Scope::kListItem)) return;
      generate_implied_end_tags(Tag::li);
      pop_until(Tag::li);
      return;
    case Tag::dd:
    case Tag::dt:
      if (!in_scope(t.tag, Scope::kDefault)) return;
      generate_implied_end_tags(t.tag);
      pop_until(t.tag);
      return;
    case Tag::h1:
    case Tag::h2:
    case Tag::h3:
    case Tag::h4:
    case Tag::h5:
    case Tag::h6:
      // The end tag of one heading level closes a heading of another: "<h1>a</h2>" ends the h1.
      if (!in_scope(Tag::h1, Scope::kDefault) && !in_scope(Tag::h2, Scope::kDefault) &&
          !in_scope(Tag::h3, Scope::kDefault) && !in_scope(Tag::h4, Scope::kDefault) &&
          !in_scope(Tag::h5, Scope::kDefault) && !in_scope(Tag::h6, Scope::kDefault)) {
        return;
      }
      generate_implied_end_tags();
      pop_until_heading();
      return;
    case Tag::a:
    case Tag::b:
    case Tag::big:
    case Tag::code:
    case Tag::em:
    case Tag::font:
    case Tag::i:
    case Tag::nobr:
    case Tag::s:
    case Tag::small:
    case Tag::strike:
    case Tag::strong:
    case Tag::tt:
    case Tag::u:
      // Falls back to the plain search when the formatting list has no element of this name since
      // the last marker.
      if (!adoption_agency(t)) any_other_end_tag(t);
      return;
    case Tag::applet:
    case Tag::marquee:
    case Tag::object:
      if (!in_scope(t.tag, Scope::kDefault)) return;
      generate_implied_end_tags();
      pop_until(t.tag);
      clear_formatting_to_marker();
      return;
    case Tag::br: {
      // "</br>" counts as a br start tag, given here as a new token without attributes.
      Token start;
      start.type = Type::kStartTag;
      start.tag = Tag::br;
      start.name = "br";
      return in_body_start_tag(start);
    }
    default: return any_other_end_tag(t);
  }
}

void TreeBuilder::text(Token& t) {
  // The end tag needs no check of its name, because the tokenizer lets out only the one that fits
  // the element. A text cut off by the end of the page is closed as well, and the token goes on to
  // the mode from before.
  switch (t.type) {
    case Type::kCharacters: return insert_characters(t.text);
    case Type::kEndOfFile:
      pop();
      mode_ = original_mode_;
      return process(t);
    case Type::kEndTag:
      pop();
      mode_ = original_mode_;
      return;
    default: return;
  }
}

void TreeBuilder::in_table(Token& t) {
  switch (t.type) {
    case Type::kCharacters:
      // Text right inside a table or its parts is collected first, as whether it may stay there
      // depends on the whole of it. Elsewhere, as in an element moved out of the table, it goes on
      // to in_body below.
      if (current()->is_html() &&
          one_of(current()->tag, {Tag::table, Tag::tbody, Tag::template_, Tag::tfoot, Tag::thead, Tag::tr})) {
        pending_table_text_.clear();
        pending_table_text_has_non_space_ = false;
        original_mode_ = mode_;
        mode_ = Mode::kInTableText;
        return process(t);
      }
      break;
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kStartTag:
      switch (t.tag) {
        case Tag::caption:
          clear_stack_back_to({Tag::table, Tag::template_, Tag::html});
          // The marker goes in before the caption's content, so that in_caption can clear the
          // formatting back to it.
          formatting_.push_back(nullptr);
          insert_html(t);
          mode_ = Mode::kInCaption;
          return;
        case Tag::colgroup:
          clear_stack_back_to({Tag::table, Tag::template_, Tag::html});
          insert_html(t);
          mode_ = Mode::kInColumnGroup;
          return;
        case Tag::col:
          clear_stack_back_to({Tag::table, Tag::template_, Tag::html});
          // A col without its group gets one, then is read again in the new mode. Rows and cells
          // below get their tbody in the same way.
          insert_html(Tag::colgroup);
          mode_ = Mode::kInColumnGroup;
          return process(t);
        case Tag::tbody:
        case Tag::tfoot:
        case Tag::thead:
          clear_stack_back_to({Tag::table, Tag::template_, Tag::html});
          insert_html(t);
          mode_ = Mode::kInTableBody;
          return;
        case Tag::td:
        case Tag::th:
        case Tag::tr:
          clear_stack_back_to({Tag::table, Tag::template_, Tag::html});
          insert_html(Tag::tbody);
          mode_ = Mode::kInTableBody;
          return process(t);
        case Tag::table:
          // Tables do not nest directly: the new tag ends the open table and is read again in the
          // mode around it.
          if (!in_scope(Tag::table, Scope::kTable)) return;
          pop_until(Tag::table);
          reset_insertion_mode();
          return process(t);
        case Tag::style:
        case Tag::script:
        case Tag::template_: return in_head(t);
        case Tag::input: {
          const Attribute* type = nullptr;
          // The tokenizer gives each start tag a list, even if empty, so the pointer is not null
          // here. A hidden input may stay in the table; others break out of the switch and are
          // moved before it.
          for (const Attribute& a : *t.attributes) {
            if (a.name == "type") type = &a;
          }
          if (!type || !equals_ignoring_case(type->value, "hidden")) break;
          insert_html(t);
          pop();
          return;
        }
        case Tag::form:
          if (template_on_stack() || form_) return;
          // The form is left empty, but form_ still refers to it and so bars another form until
          // its end tag.
          form_ = insert_html(t);
          pop();
          return;
        default: break;
      }
      break;
    case Type::kEndTag:
      switch (t.tag) {
        case Tag::table:
          if (!in_scope(Tag::table, Scope::kTable)) return;
          pop_until(Tag::table);
          reset_insertion_mode();
          return;
        case Tag::body:
        case Tag::caption:
        case Tag::col:
        case Tag::colgroup:
        case Tag::html:
        case Tag::tbody:
        case Tag::td:
        case Tag::tfoot:
        case Tag::th:
        case Tag::thead:
        case Tag::tr: return;
        case Tag::template_: return in_head(t);
        default: break;
      }
      break;
    case Type::kEndOfFile: return in_body(t);
    default: break;
  }
  // Everything else is read as body content with foster parenting on, so that what would land
  // right in the table goes before it. The flag has to go off again, or later content that belongs
  // in the table would be moved as well.
  foster_parenting_ = true;
  in_body(t);
  foster_parenting_ = false;
}

void TreeBuilder::in_table_text(Token& t) {
  // Gathers the texts up to the next other token, as the tokenizer may have split them at a "<" or
  // a reference.
  if (t.type == Type::kCharacters) {
    for (char c : t.text) {
      if (c == '\0') continue;
      pending_table_text_ += c;
      if (!is_space(c)) pending_table_text_has_non_space_ = true;
    }
    return;
  }
  if (!pending_table_text_.empty()) {
    const std::string_view text = arena_.copy(pending_table_text_);
    // One character that is not a space moves the whole run: in "<table> x <tr>" the text " x "
    // goes before the table, spaces included, while plain white space stays where it is.
    if (pending_table_text_has_non_space_) {
      Token characters;
      characters.type = Type::kCharacters;
      characters.text = text;
      foster_parenting_ = true;
      in_body(characters);
      foster_parenting_ = false;
    } else {
      insert_characters(text);
    }
    pending_table_text_.clear();
  }
  // The mode is put back before the token is read again, or it would come back here without end.
  mode_ = original_mode_;
  process(t);
}

void TreeBuilder::in_caption(Token& t) {
  // The caption's own end tag is used up. A table part or the end of the table closes the caption
  // too, but then has to be read again in the table mode.
  const bool ends_caption = is_end(t, {Tag::caption});
  const bool closes_caption = is_start(t, {Tag::caption, Tag::col, Tag::colgroup, Tag::tbody, Tag::td, Tag::tfoot,
                                           Tag::th, Tag::thead, Tag::tr}) ||
                              is_end(t, {Tag::table});
  if (ends_caption || closes_caption) {
    if (!in_scope(Tag::caption, Scope::kTable)) return;
    generate_implied_end_tags();
    pop_until(Tag::caption);
    clear_formatting_to_marker();
    mode_ = Mode::kInTable;
    if (closes_caption) process(t);
    return;
  }
  if (is_end(t, {Tag::body, Tag::col, Tag::colgroup, Tag::html, Tag::tbody, Tag::td, Tag::tfoot, Tag::th, Tag::thead,
                 Tag::tr})) {
    return;
  }
  in_body(t);
}

void TreeBuilder::in_column_group(Token& t) {
  switch (t.type) {
    case Type::kCharacters: {
      const size_t space = leading_space(t.text);
      insert_characters(t.text.substr(0, space));
      t.text.remove_prefix(space);
      if (t.text.empty()) return;
      // Without a colgroup as the current node this is a template's content: the spaces are kept,
      // the rest is dropped.
      if (!current()->is(Tag::colgroup)) {
        std::string spaces;
        insert_characters(arena_.copy(only_spaces(t.text, spaces)));
        return;
      }
      break;
    }
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kStartTag:
      if (t.tag == Tag::html) return in_body(t);
      if (t.tag == Tag::col) {
        insert_html(t);
        pop();
        return;
      }
      if (t.tag == Tag::template_) return in_head(t);
      break;
    case Type::kEndTag:
      if (t.tag == Tag::colgroup) {
        if (!current()->is(Tag::colgroup)) return;
        pop();
        mode_ = Mode::kInTable;
        return;
      }
      if (t.tag == Tag::col) return;
      if (t.tag == Tag::template_) return in_head(t);
      break;
    case Type::kEndOfFile: return in_body(t);
    default: break;
  }
  // Anything else ends the group and is read again in the table mode. In a template there is no
  // group to end, so the token is dropped.
  if (!current()->is(Tag::colgroup)) return;
  pop();
  mode_ = Mode::kInTable;
  process(t);
}

void TreeBuilder::in_table_body(Token& t) {
  if (is_start(t, {Tag::tr})) {
    // Drops whatever is open inside the section, so that the row becomes a direct child of the
    // section or template.
    clear_stack_back_to({Tag::tbody, Tag::tfoot, Tag::thead, Tag::template_, Tag::html});
    insert_html(t);
    mode_ = Mode::kInRow;
    return;
  }
  if (is_start(t, {Tag::th, Tag::td})) {
    clear_stack_back_to({Tag::tbody, Tag::tfoot, Tag::thead, Tag::template_, Tag::html});
    // A cell without a row gets one, and is then read again in the row mode.
    insert_html(Tag::tr);
    mode_ = Mode::kInRow;
    return process(t);
  }
  if (is_end(t, {Tag::tbody, Tag::tfoot, Tag::thead})) {
    if (!in_scope(t.tag, Scope::kTable)) return;
    clear_stack_back_to({Tag::tbody, Tag::tfoot, Tag::thead, Tag::template_, Tag::html});
    pop();
    mode_ = Mode::kInTable;
    return;
  }
  if (is_start(t, {Tag::caption, Tag::col, Tag::colgroup, Tag::tbody, Tag::tfoot, Tag::thead}) ||
      is_end(t, {Tag::table})) {
    // In a template there may be no section to close; the token is then ignored, as the pop below
    // would take the wrong element.
    if (!in_scope(Tag::tbody, Scope::kTable) && !in_scope(Tag::thead, Scope::kTable) &&
        !in_scope(Tag::tfoot, Scope::kTable)) {
      return;
    }
    clear_stack_back_to({Tag::tbody, Tag::tfoot, Tag::thead, Tag::template_, Tag::html});
    pop();
    mode_ = Mode::kInTable;
    return process(t);
  }
  if (is_end(t, {Tag::body, Tag::caption, Tag::col, Tag::colgroup, Tag::html, Tag::td, Tag::th, Tag::tr})) return;
  in_table(t);
}

void TreeBuilder::in_row(Token& t) {
  // Needs a tr in table scope, which the callers test: otherwise the clearing would stop at the
  // template or html, and that would be popped.
  auto close_row = [&] {
    clear_stack_back_to({Tag::tr, Tag::template_, Tag::html});
    pop();
    mode_ = Mode::kInTableBody;
  };
  if (is_start(t, {Tag::th, Tag::td})) {
    clear_stack_back_to({Tag::tr, Tag::template_, Tag::html});
    insert_html(t);
    mode_ = Mode::kInCell;
    // Keeps formatting opened outside the cell from being reopened in it; in_cell clears back to
    // this marker.
    formatting_.push_back(nullptr);
    return;
  }
  if (is_end(t, {Tag::tr})) {
    if (in_scope(Tag::tr, Scope::kTable)) close_row();
    return;
  }
  if (is_start(t, {Tag::caption, Tag::col, Tag::colgroup, Tag::tbody, Tag::tfoot, Tag::thead, Tag::tr}) ||
      is_end(t, {Tag::table})) {
    if (!in_scope(Tag::tr, Scope::kTable)) return;
    // Closes the row and reads the token again in the section mode, which may close the section in
    // turn: "</table>" in a row works its way out like that.
    close_row();
    return process(t);
  }
  if (is_end(t, {Tag::tbody, Tag::tfoot, Tag::thead})) {
    // Both are needed: an end tag for a section that is not open, say "</thead>" within a tbody,
    // must not end the row.
    if (!in_scope(t.tag, Scope::kTable) || !in_scope(Tag::tr, Scope::kTable)) return;
    close_row();
    return process(t);
  }
  if (is_end(t, {Tag::body, Tag::caption, Tag::col, Tag::colgroup, Tag::html, Tag::td, Tag::th})) return;
  in_table(t);
}

void TreeBuilder::in_cell(Token& t) {
  // Closes the cell whichever kind it is, and has to run only when a td or th is open. Clearing
  // the list goes with popping the cell, as the marker was set when it was opened.
  auto close_cell = [&] {
    generate_implied_end_tags();
    while (!(current()->is(Tag::td) || current()->is(Tag::th))) pop();
    pop();
    clear_formatting_to_marker();
    mode_ = Mode::kInRow;
  };
  if (is_end(t, {Tag::td, Tag::th})) {
    if (!in_scope(t.tag, Scope::kTable)) return;
    generate_implied_end_tags();
    pop_until(t.tag);
    clear_formatting_to_marker();
    mode_ = Mode::kInRow;
    return;
  }
  if (is_start(
          t, {Tag::caption, Tag::col, Tag::colgroup, Tag::tbody, Tag::td, Tag::tfoot, Tag::th, Tag::thead, Tag::tr})) {
    // Without an open cell in scope the token is dropped.
    if (!in_scope(Tag::td, Scope::kTable) && !in_scope(Tag::th, Scope::kTable)) return;
    close_cell();
    return process(t);
  }
  if (is_end(t, {Tag::body, Tag::caption, Tag::col, Tag::colgroup, Tag::html})) return;
  if (is_end(t, {Tag::table, Tag::tbody, Tag::tfoot, Tag::thead, Tag::tr})) {
    if (!in_scope(t.tag, Scope::kTable)) return;
    close_cell();
    return process(t);
  }
  in_body(t);
}

void TreeBuilder::in_select(Token& t) {
  switch (t.type) {
    case Type::kCharacters: {
      // Text goes in without reopening formatting elements, as these have no place in a select.
      // U+0000 is dropped.
      if (t.text.find('\0') == std::string_view::npos) return insert_characters(t.text);
      std::string kept;
      for (char c : t.text) {
        if (c != '\0') kept += c;
      }
      return insert_characters(arena_.copy(kept));
    }
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kStartTag:
      switch (t.tag) {
        case Tag::html: return in_body(t);
        case Tag::option:
          if (current()->is(Tag::option)) pop();
          insert_html(t);
          return;
        case Tag::optgroup:
          // In this order, since an open option may lie inside the optgroup that the new group
          // ends.
          if (current()->is(Tag::option)) pop();
          if (current()->is(Tag::optgroup)) pop();
          insert_html(t);
          return;
        case Tag::hr:
          if (current()->is(Tag::option)) pop();
          if (current()->is(Tag::optgroup)) pop();
          insert_html(t);
          pop();
          return;
        case Tag::select:
          // A second select tag acts as the end tag: it closes the open one and opens none.
          if (!in_scope(Tag::select, Scope::kSelect)) return;
          pop_until(Tag::select);
          reset_insertion_mode();
          return;
        case Tag::input:
        case Tag::keygen:
        case Tag::textarea:
          // Form controls cannot stand in a select: they close it and are read again in the mode
          // around it.
          if (!in_scope(Tag::select, Scope::kSelect)) return;
          pop_until(Tag::select);
          reset_insertion_mode();
          return process(t);
        case Tag::script:
        case Tag::template_: return in_head(t);
        default: return;
      }
    case Type::kEndTag:
      switch (t.tag) {
        case Tag::optgroup:
          // An option left open directly in the group is closed with it. The size is tested before
          // the look at the element below the top.
          if (current()->is(Tag::option) && open_.size() > 1 && open_[open_.size() - 2]->is(Tag::optgroup)) pop();
          if (current()->is(Tag::optgroup)) pop();
          return;
        case Tag::option:
          if (current()->is(Tag::option)) pop();
          return;
        case Tag::select:
          if (!in_scope(Tag::select, Scope::kSelect)) return;
          pop_until(Tag::select);
          reset_insertion_mode();
          return;
        case Tag::template_: return in_head(t);
        default: return;
      }
    case Type::kEndOfFile: return in_body(t);
    default: return;
  }
}

void TreeBuilder::in_select_in_table(Token& t) {
  auto is_table_tag = [](Tag tag) {
    return one_of(tag, {Tag::caption, Tag::table, Tag::tbody, Tag::tfoot, Tag::thead, Tag::tr, Tag::td, Tag::th});
  };
  // A table tag within the select means that its end tag was left out: the select is closed and
  // the tag goes back to the table mode.
  if (t.type == Type::kStartTag && is_table_tag(t.tag)) {
    pop_until(Tag::select);
    reset_insertion_mode();
    return process(t);
  }
  if (t.type == Type::kEndTag && is_table_tag(t.tag)) {
    // An end tag counts only if its element is open outside the select; a stray one leaves the
    // select as it is.
    if (!in_scope(t.tag, Scope::kTable)) return;
    pop_until(Tag::select);
    reset_insertion_mode();
    return process(t);
  }
  in_select(t);
}

void TreeBuilder::in_template(Token& t) {
  switch (t.type) {
    case Type::kCharacters:
    case Type::kComment:
    case Type::kDocumentType: return in_body(t);
    // The first tag that is not one of the head's shows what the template holds. A tr, for
    // instance, selects the table body mode, in which it can stand without a table around it.
    case Type::kStartTag: {
      Mode next;
      switch (t.tag) {
        case Tag::base:
        case Tag::basefont:
        case Tag::bgsound:
        case Tag::link:
        case Tag::meta:
        case Tag::noframes:
        case Tag::script:
        case Tag::style:
        case Tag::template_:
        case Tag::title: return in_head(t);
        case Tag::caption:
        case Tag::colgroup:
        case Tag::tbody:
        case Tag::tfoot:
        case Tag::thead: next = Mode::kInTable; break;
        case Tag::col: next = Mode::kInColumnGroup; break;
        case Tag::tr: next = Mode::kInTableBody; break;
        case Tag::td:
        case Tag::th: next = Mode::kInRow; break;
        default: next = Mode::kInBody; break;
      }
      // Replaced as well as mode_, because reset_insertion_mode comes back to this entry when
      // something inside the template closes.
      template_modes_.back() = next;
      mode_ = next;
      return process(t);
    }
    case Type::kEndTag:
      if (t.tag == Tag::template_) return in_head(t);
      return;
    case Type::kEndOfFile:
      // Ends the recursion: each pass closes one template and reads the token again, so with two
      // nested templates the third pass finds none and stops.
      if (!template_on_stack()) return;
      pop_until(Tag::template_);
      clear_formatting_to_marker();
      template_modes_.pop_back();
      reset_insertion_mode();
      return process(t);
    default: return;
  }
}

void TreeBuilder::after_body(Token& t) {
  switch (t.type) {
    case Type::kCharacters: {
      const size_t space = leading_space(t.text);
      // White space after the end of the body still goes into it, by the body rules and without a
      // change of mode.
      if (space > 0) {
        Token spaces = t;
        spaces.text = t.text.substr(0, space);
        in_body(spaces);
      }
      t.text.remove_prefix(space);
      if (t.text.empty()) return;
      break;
    }
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kStartTag:
      if (t.tag == Tag::html) return in_body(t);
      break;
    case Type::kEndTag:
      if (t.tag == Tag::html) {
        mode_ = Mode::kAfterAfterBody;
        return;
      }
      break;
    case Type::kEndOfFile: return;
    default: break;
  }
  // Other content after the end tag reopens the body mode; since body was left on the stack, the
  // content is added to its end.
  mode_ = Mode::kInBody;
  process(t);
}

void TreeBuilder::in_frameset(Token& t) {
  switch (t.type) {
    case Type::kCharacters: {
      std::string spaces;
      // Framesets show no text, so spaces alone are kept, and are copied because `spaces` ends
      // with this block.
      insert_characters(arena_.copy(only_spaces(t.text, spaces)));
      return;
    }
    case Type::kStartTag:
      switch (t.tag) {
        case Tag::html: return in_body(t);
        case Tag::frameset: insert_html(t); return;
        case Tag::frame:
          insert_html(t);
          pop();
          return;
        case Tag::noframes: return in_head(t);
        default: return;
      }
    case Type::kEndTag:
      if (t.tag == Tag::frameset) {
        // With html alone on the stack there is no frameset to close.
        if (open_.size() == 1) return;
        pop();
        // The end of an inner frameset leaves the mode as it is, until the outermost one is
        // closed.
        if (!current()->is(Tag::frameset)) mode_ = Mode::kAfterFrameset;
      }
      return;
    default: return;
  }
}

void TreeBuilder::after_frameset(Token& t) {
  switch (t.type) {
    case Type::kCharacters: {
      std::string spaces;
      insert_characters(arena_.copy(only_spaces(t.text, spaces)));
      return;
    }
    case Type::kStartTag:
      if (t.tag == Tag::html) return in_body(t);
      if (t.tag == Tag::noframes) return in_head(t);
      return;
    case Type::kEndTag:
      if (t.tag == Tag::html) mode_ = Mode::kAfterAfterFrameset;
      return;
    default: return;
  }
}

void TreeBuilder::after_after_body(Token& t) {
  // As in after_body, leading spaces go to the body and other content leads back into it, though
  // both end tags have been read.
  switch (t.type) {
    case Type::kCharacters: {
      const size_t space = leading_space(t.text);
      if (space > 0) {
        Token spaces = t;
        spaces.text = t.text.substr(0, space);
        in_body(spaces);
      }
      t.text.remove_prefix(space);
      if (t.text.empty()) return;
      break;
    }
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kStartTag:
      if (t.tag == Tag::html) return in_body(t);
      break;
    case Type::kEndOfFile: return;
    default: break;
  }
  mode_ = Mode::kInBody;
  process(t);
}

void TreeBuilder::after_after_frameset(Token& t) {
  switch (t.type) {
    case Type::kCharacters: {
      std::string spaces;
      only_spaces(t.text, spaces);
      // Spaces go through in_body, unlike in after_frameset, which inserts them directly.
      if (!spaces.empty()) {
        Token kept = t;
        kept.text = arena_.copy(spaces);
        in_body(kept);
      }
      return;
    }
    case Type::kStartTag:
      if (t.tag == Tag::html) return in_body(t);
      if (t.tag == Tag::noframes) return in_head(t);
      return;
    default: return;
  }
}

// ---- SVG and MathML content ---------------------------------------------------

void TreeBuilder::foreign_content(Token& t) {
  // Comes into play while the current node is SVG or MathML, so html is below it on the stack and
  // the loops that pop find an end.
  switch (t.type) {
    case Type::kCharacters: {
      std::string_view text = t.text;
      if (text.find('\0') != std::string_view::npos) {
        std::string replaced;
        for (char c : text) {
          if (c == '\0') {
            replaced += "\xEF\xBF\xBD";
          } else {
            replaced += c;
          }
        }
        text = arena_.copy(replaced);
      } else if (!all_space(text)) {
        frameset_ok_ = false;
      }
      return insert_characters(text);
    }
    case Type::kDocumentType:
    case Type::kComment: return;
    case Type::kStartTag: {
      // HTML tags which show that the page has left the drawing or formula without closing it.
      // font is one of them only with an attribute that HTML gives it.
      const bool breaks_out =
          one_of(t.tag, {Tag::b,      Tag::big,    Tag::blockquote, Tag::body,    Tag::br,    Tag::center, Tag::code,
                         Tag::dd,     Tag::div,    Tag::dl,         Tag::dt,      Tag::em,    Tag::embed,  Tag::h1,
                         Tag::h2,     Tag::h3,     Tag::h4,         Tag::h5,      Tag::h6,    Tag::head,   Tag::hr,
                         Tag::i,      Tag::img,    Tag::li,         Tag::listing, Tag::menu,  Tag::meta,   Tag::nobr,
                         Tag::ol,     Tag::p,      Tag::pre,        Tag::ruby,    Tag::s,     Tag::small,  Tag::span,
                         Tag::strong, Tag::strike, Tag::sub,        Tag::sup,     Tag::table, Tag::tt,     Tag::u,
                         Tag::ul,     Tag::var}) ||
          (t.tag == Tag::font && std::any_of(t.attributes->begin(), t.attributes->end(), [](const Attribute& a) {
             return a.name == "color" || a.name == "face" || a.name == "size";
           }));
      if (breaks_out) {
        while (!current()->is_html() && !is_mathml_text_integration_point(current()) &&
               !is_html_integration_point(current())) {
          pop();
        }
        // Not process(): the rules for the mode have to be applied even if the node now current
        // would lead back here.
        return process_in(mode_, t);
      }
      // A child takes the namespace of its parent, so within svg the elements stay SVG.
      insert_foreign(t, current()->name_space);
      return;
    }
    case Type::kEndTag: {
      // Neither tag can close anything foreign; in HTML they make a br or an empty p, so the
      // foreign elements are left first.
      if (t.tag == Tag::br || t.tag == Tag::p) {
        while (!current()->is_html() && !is_mathml_text_integration_point(current()) &&
               !is_html_integration_point(current())) {
          pop();
        }
        return process_in(mode_, t);
      }
      for (size_t i = open_.size(); i-- > 0;) {
        Node* node = open_[i];
        // The search has come down to HTML without a match, so the tag belongs to the current
        // mode. process() would find the same foreign node on top and come straight back.
        if (node->is_html()) return process_in(mode_, t);
        if (i == 0) return;
        // SVG names may have capitals, as foreignObject has, while the token's name is in lower
        // case.
        if (equals_ignoring_case(node->name(), t.name)) {
          while (current() != node) pop();
          pop();
          return;
        }
      }
      return;
    }
    default: return;
  }
}

}  // namespace folvaren::html
