#pragma once
// The document tree that parsing builds: elements and texts. Comments, the
// document type and processing instructions are not kept, since nothing
// written from the tree uses them.
#include <cstdint>
#include <string_view>

#include "commands/publishing/html/tags.h"

namespace folvaren::html {

enum class Namespace : uint8_t { kHtml, kSvg, kMathMl };

enum class AttributeNamespace : uint8_t { kNone, kXLink, kXml, kXmlNs };

struct Attribute {
  std::string_view name;  // local name
  std::string_view value;
  AttributeNamespace name_space = AttributeNamespace::kNone;

  // "xlink", "xml", "xmlns" or empty: the only prefixes parsing gives.
  std::string_view prefix() const {
    switch (name_space) {
      case AttributeNamespace::kXLink: return "xlink";
      case AttributeNamespace::kXml: return "xml";
      case AttributeNamespace::kXmlNs: return name == "xmlns" ? "" : "xmlns";
      case AttributeNamespace::kNone: break;
    }
    return "";
  }
};

struct Node {
  enum class Kind : uint8_t { kElement, kText, kFragment };

  Kind kind = Kind::kElement;
  Namespace name_space = Namespace::kHtml;
  Tag tag = Tag::kOther;                // of the lower-case name, whatever the namespace
  bool html_integration_point = false;  // an annotation-xml holding HTML
  uint32_t size = 0;                    // of `data`

  Node* parent = nullptr;
  Node* first_child = nullptr;
  Node* last_child = nullptr;
  Node* previous_sibling = nullptr;
  Node* next_sibling = nullptr;

  // Element: its local name; text: its characters.
  const char* data = nullptr;

  // A page has about as many texts as elements: the fields of one kind share
  // their room with those of the other.
  union {
    uint32_t capacity = 0;  // text: bytes owned at `data`; 0 while `data` points into the page
    uint32_t attribute_count;
  };
  uint32_t attributes_hash = 0;  // formatting elements: the same for the same attributes, in any order
  Attribute* attributes = nullptr;
  Node* template_contents = nullptr;  // a template's contents, kept apart from its children

  std::string_view name() const { return {data, size}; }
  std::string_view text() const { return {data, size}; }
  bool is(Tag t) const { return kind == Kind::kElement && name_space == Namespace::kHtml && tag == t; }
  bool is_html() const { return kind == Kind::kElement && name_space == Namespace::kHtml; }
  const Attribute* attribute(std::string_view name) const;

  void append_child(Node* child);
  void insert_before(Node* child, Node* before);  // before == nullptr appends
  void remove();                                  // from its parent
};

}  // namespace folvaren::html
