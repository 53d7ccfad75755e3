#include "commands/publishing/html_writer.h"

#include <algorithm>
#include <vector>

#include "commands/publishing/css_minifier.h"
#include "commands/publishing/html/document.h"
#include "commands/publishing/html_names.h"
#include "commands/publishing/html_text.h"
#include "commands/publishing/js_minifier.h"

namespace folvaren {
namespace {

using html::Node;
using html::Tag;

enum class Content { kStyle, kScript, kTemplate, kChildren };

// Chosen by the local name, whatever the namespace (the tag is that of the
// lower-case name).
Content content_kind(const Node& element) {
  switch (element.tag) {
    case Tag::style: return Content::kStyle;
    case Tag::script: return Content::kScript;
    case Tag::template_: return Content::kTemplate;
    default: return Content::kChildren;
  }
}

// Text keeps its white space inside these HTML elements (and their descendants).
bool keeps_white_space(const Node& element) {
  return element.is_html() && (element.tag == Tag::pre || element.tag == Tag::textarea || element.tag == Tag::listing ||
                               element.tag == Tag::xmp || element.tag == Tag::plaintext);
}

// The parser drops one line feed right after the start tag of these HTML
// elements, so a text starting with one needs another written before it.
bool drops_leading_line_feed(const Node& element) {
  return element.is(Tag::pre) || element.is(Tag::textarea) || element.is(Tag::listing);
}

// Text of these HTML elements is raw: written without character references.
// SVG and MathML elements of the same names hold ordinary, escaped text: written
// raw, their text would be read back as markup.
bool holds_raw_text(const Node& element) {
  return element.is_html() &&
         (element.tag == Tag::xmp || element.tag == Tag::iframe || element.tag == Tag::noembed ||
          element.tag == Tag::noframes || element.tag == Tag::plaintext || element.tag == Tag::noscript);
}

bool is_text(const Node& node) { return node.kind == Node::Kind::kText; }

// The texts of all text nodes below `element`, in document order.
std::string joined_text(const Node& element) {
  std::string joined;
  const Node* node = element.first_child;
  while (node) {
    if (is_text(*node)) joined += node->text();
    if (node->kind == Node::Kind::kElement && node->first_child) {
      node = node->first_child;
      continue;
    }
    while (node != &element && node->next_sibling == nullptr) node = node->parent;
    node = node == &element ? nullptr : node->next_sibling;
  }
  return joined;
}

// The script or style text: one text child (the usual case) is used in place.
std::string_view content_text(const Node& element, std::string& storage) {
  if (element.first_child == nullptr) return {};
  if (element.first_child == element.last_child && is_text(*element.first_child)) return element.first_child->text();
  storage = joined_text(element);
  return storage;
}

std::string_view attribute_value(const Node& element, std::string_view name) {
  const html::Attribute* attribute = element.attribute(name);
  return attribute ? attribute->value : std::string_view();
}

// Scripts the JavaScript minifier may touch: classic and module scripts and
// JSON data blocks. Other data blocks (templates in custom types) are kept.
bool is_minifiable_script(const Node& element) {
  std::string type(attribute_value(element, "type"));
  type.erase(0, type.find_first_not_of(" \t\n\f\r"));
  type.erase(type.find_last_not_of(" \t\n\f\r") + 1);
  std::transform(type.begin(), type.end(), type.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (type.empty() || type == "module" || type == "importmap" || type == "speculationrules") return true;
  static constexpr std::string_view kScriptTypes[] = {
      "text/javascript",          "application/javascript", "text/ecmascript",  "application/ecmascript",
      "application/x-javascript", "text/x-javascript",      "application/json", "application/ld+json",
  };
  return std::find(std::begin(kScriptTypes), std::end(kScriptTypes), type) != std::end(kScriptTypes) ||
         (type.size() > 5 && type.ends_with("+json"));
}

// The script or style text of an SVG or MathML element: minified like an HTML
// one, but escaped, since such elements hold ordinary text.
void append_escaped_css(std::string_view css, std::string& out) {
  std::string minified;
  if (!minify_css_into(css, minified)) minified.assign(css);
  append_text(minified, TextEscape::kEscaped, out);
}

void append_escaped_js(std::string_view script, std::string& out) {
  std::string minified;
  minify_js_into(script, minified);
  append_text(minified, TextEscape::kEscaped, out);
}

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  // The tree is walked without recursion so that deeply nested markup cannot
  // exhaust the call stack.
  void write(const Node& root) {
    if (!enter(root)) return;
    const Node* node = root.first_child;
    const Node* parent = &root;
    while (parent) {
      if (node == nullptr) {
        leave(*parent);
        if (parent == &root) return;
        node = parent->next_sibling;
        parent = parent->parent;
        continue;
      }
      if (node->kind == Node::Kind::kElement) {
        if (enter(*node)) {
          parent = node;
          node = node->first_child;
          continue;
        }
      } else if (is_text(*node)) {
        const TextEscape escape = holds_raw_text(*parent) ? TextEscape::kRaw : TextEscape::kEscaped;
        if (white_space_keepers_ > 0) {
          append_text(node->text(), escape, out_);
        } else {
          append_collapsed_text(node->text(), escape, out_);
        }
      }
      node = node->next_sibling;
    }
  }

 private:
  void start_tag(const Node& element) {
    out_ += '<';
    out_ += element.name();
    attributes_in_writing_order(element, attributes_);
    for (const html::Attribute* attribute : attributes_) {
      out_ += ' ';
      out_ += attribute->name;
      out_ += "=\"";
      append_attribute_value(attribute->value, out_);
      out_ += '"';
    }
    out_ += '>';
  }

  void end_tag(const Node& element) {
    if (is_void_element(element)) return;
    out_ += "</";
    out_ += element.name();
    out_ += '>';
  }

  // Writes the start tag and, unless the children are to be walked, the
  // content and end tag. Returns true when the children are to be walked.
  bool enter(const Node& element) {
    start_tag(element);
    std::string storage;
    switch (content_kind(element)) {
      case Content::kStyle: {
        const std::string_view css = content_text(element, storage);
        if (!element.is_html()) {
          append_escaped_css(css, out_);
        } else if (!minify_css_into(css, out_)) {
          out_ += css;
        }
        break;
      }
      case Content::kScript: {
        const std::string_view script = content_text(element, storage);
        if (!element.is_html()) {
          append_escaped_js(script, out_);
        } else if (is_minifiable_script(element)) {
          minify_js_into(script, out_);
        } else {
          out_ += script;
        }
        break;
      }
      case Content::kTemplate: break;
      case Content::kChildren:
        if (keeps_white_space(element)) {
          ++white_space_keepers_;
          const Node* first = element.first_child;
          if (drops_leading_line_feed(element) && first && is_text(*first) && first->text().starts_with('\n')) {
            out_ += '\n';
          }
        }
        if (element.first_child) return true;
        if (keeps_white_space(element)) --white_space_keepers_;
        break;
    }
    end_tag(element);
    return false;
  }

  void leave(const Node& element) {
    if (keeps_white_space(element)) --white_space_keepers_;
    end_tag(element);
  }

  std::string& out_;
  int white_space_keepers_ = 0;
  std::vector<const html::Attribute*> attributes_;
};

}  // namespace

void write_minified_element(const Node& element, std::string& out) { Writer(out).write(element); }

std::string minify_html_document(std::string_view page) {
  std::string out;
  out.reserve(page.size());
  out += "<!DOCTYPE html>";
  const html::Document document(page);
  write_minified_element(document.root(), out);
  return out;
}

}  // namespace folvaren
