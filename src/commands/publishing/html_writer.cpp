#include "commands/publishing/html_writer.h"

#include <algorithm>
#include <vector>

#include "commands/publishing/css_minifier.h"
#include "commands/publishing/html_names.h"
#include "commands/publishing/html_text.h"
#include "commands/publishing/js_minifier.h"
#include "commands/publishing/parsed_page.h"

namespace folvaren {
namespace {

enum class Content { kStyle, kScript, kTemplate, kChildren };

bool is_html(const GumboElement& element) { return element.tag_namespace == GUMBO_NAMESPACE_HTML; }

Content content_kind(std::string_view name, const GumboNode& node) {
  if (name == "style") return Content::kStyle;
  if (name == "script") return Content::kScript;
  if (node.type == GUMBO_NODE_TEMPLATE || name == "template") return Content::kTemplate;
  return Content::kChildren;
}

// Text keeps its white space inside these HTML elements (and their descendants).
bool keeps_white_space(std::string_view name) {
  return name == "pre" || name == "textarea" || name == "listing" || name == "xmp" || name == "plaintext";
}

// The parser drops one line feed right after the start tag of these HTML
// elements, so a text starting with one needs another written before it.
bool drops_leading_line_feed(std::string_view name) {
  return name == "pre" || name == "textarea" || name == "listing";
}

// Text of these HTML elements is raw: written without character references.
// SVG and MathML elements of the same names hold ordinary, escaped text: written
// raw, their text would be read back as markup.
bool holds_raw_text(std::string_view name) {
  return name == "xmp" || name == "iframe" || name == "noembed" || name == "noframes" || name == "plaintext" ||
         name == "noscript";
}

bool is_text(const GumboNode& node) {
  return node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA;
}

std::string_view text_of(const GumboNode& node) { return node.v.text.text; }

// The texts of all text nodes below `element`, in document order.
std::string joined_text(const GumboNode& element) {
  std::string joined;
  std::vector<std::pair<const GumboVector*, unsigned>> stack{{&element.v.element.children, 0}};
  while (!stack.empty()) {
    auto& [children, next] = stack.back();
    if (next == children->length) {
      stack.pop_back();
      continue;
    }
    const auto& child = *static_cast<const GumboNode*>(children->data[next++]);
    if (is_text(child)) {
      joined += text_of(child);
    } else if (child.type == GUMBO_NODE_ELEMENT || child.type == GUMBO_NODE_TEMPLATE) {
      stack.push_back({&child.v.element.children, 0});
    }
  }
  return joined;
}

std::string_view attribute_value(const GumboElement& element, const char* name) {
  const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
  return attribute ? std::string_view(attribute->value) : std::string_view();
}

// Scripts the JavaScript minifier may touch: classic and module scripts and
// JSON data blocks. Other data blocks (templates in custom types) are kept.
bool is_minifiable_script(const GumboElement& element) {
  std::string type(attribute_value(element, "type"));
  type.erase(0, type.find_first_not_of(" \t\n\f\r"));
  type.erase(type.find_last_not_of(" \t\n\f\r") + 1);
  std::transform(type.begin(), type.end(), type.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  if (type.empty() || type == "module" || type == "importmap" || type == "speculationrules") return true;
  static constexpr std::string_view kScriptTypes[] = {
      "text/javascript", "application/javascript", "text/ecmascript", "application/ecmascript",
      "application/x-javascript", "text/x-javascript", "application/json", "application/ld+json",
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

void write_start_tag(const GumboElement& element, std::string_view name, std::string& out) {
  out += '<';
  out += name;
  for (const GumboAttribute* attribute : attributes_in_writing_order(element)) {
    out += ' ';
    out += attribute->name;
    out += "=\"";
    append_attribute_value(attribute->value, out);
    out += '"';
  }
  out += '>';
}

// Only HTML elements are void: an SVG or MathML element of such a name keeps
// its end tag.
void write_end_tag(const GumboElement& element, std::string_view name, std::string& out) {
  if (is_html(element) && is_void_element(name)) return;
  out += "</";
  out += name;
  out += '>';
}

// One open element whose children are being written.
struct OpenElement {
  const GumboNode* node;
  std::string name;
  unsigned next_child;
  TextEscape escape;
  bool keeps_white_space;
};

// Writes one element; `page`, when given, supplies lifted script and style
// contents.
void write_element(const GumboNode& root, ParsedPage* page, std::string& out) {
  // The tree is walked with an explicit stack so that deeply nested markup
  // cannot exhaust the call stack.
  std::vector<OpenElement> open;
  int white_space_keepers = 0;

  auto enter = [&](const GumboNode& node) {
    const GumboElement& element = node.v.element;
    std::string name = element_local_name(element);
    write_start_tag(element, name, out);
    switch (content_kind(name, node)) {
      case Content::kStyle: {
        const std::string* lifted = page ? page->lifted_text_of(element) : nullptr;
        const std::string css = lifted ? std::string() : joined_text(node);
        const std::string_view text = lifted ? std::string_view(*lifted) : std::string_view(css);
        if (is_html(element)) {
          if (!minify_css_into(text, out)) out += text;
        } else {
          append_escaped_css(text, out);
        }
        break;
      }
      case Content::kScript: {
        const std::string* lifted = page ? page->lifted_text_of(element) : nullptr;
        const std::string joined = lifted ? std::string() : joined_text(node);
        const std::string_view script = lifted ? std::string_view(*lifted) : std::string_view(joined);
        if (!is_html(element)) {
          append_escaped_js(script, out);
        } else if (is_minifiable_script(element)) {
          minify_js_into(script, out);
        } else {
          out += script;
        }
        break;
      }
      case Content::kTemplate:
        break;
      case Content::kChildren: {
        const bool html = is_html(element);
        const bool keeps = html && keeps_white_space(name);
        if (keeps) {
          ++white_space_keepers;
          if (drops_leading_line_feed(name) && element.children.length > 0) {
            const auto& first = *static_cast<const GumboNode*>(element.children.data[0]);
            if (is_text(first) && text_of(first).starts_with('\n')) out += '\n';
          }
        }
        const TextEscape escape = html && holds_raw_text(name) ? TextEscape::kRaw : TextEscape::kEscaped;
        open.push_back({&node, std::move(name), 0, escape, keeps});
        return;
      }
    }
    write_end_tag(element, name, out);
  };

  enter(root);
  while (!open.empty()) {
    OpenElement& top = open.back();
    const GumboVector& children = top.node->v.element.children;
    if (top.next_child == children.length) {
      if (top.keeps_white_space) --white_space_keepers;
      write_end_tag(top.node->v.element, top.name, out);
      open.pop_back();
      continue;
    }
    const auto& child = *static_cast<const GumboNode*>(children.data[top.next_child++]);
    if (child.type == GUMBO_NODE_ELEMENT || child.type == GUMBO_NODE_TEMPLATE) {
      enter(child);  // may grow `open`: `top` is not used after this
    } else if (is_text(child)) {
      if (white_space_keepers > 0) {
        append_text(text_of(child), top.escape, out);
      } else {
        append_collapsed_text(text_of(child), top.escape, out);
      }
    }
  }
}

}  // namespace

void write_minified_element(const GumboNode& element, std::string& out) { write_element(element, nullptr, out); }

std::string minify_html_document(std::string_view page) {
  std::string out;
  out.reserve(page.size());
  out += "<!DOCTYPE html>";
  {
    ParsedPage lifted(page, ParsedPage::RawTexts::kLifted);
    write_element(lifted.root(), &lifted, out);
    if (lifted.every_lift_confirmed()) return out;
  }
  // A lift was not where the parser put an element: parse the page as given.
  out.resize(std::string_view("<!DOCTYPE html>").size());
  ParsedPage parsed(page);
  write_element(parsed.root(), &parsed, out);
  return out;
}

}  // namespace folvaren
