/*
 * Tells which elements get no end tag, and orders an element's attributes by sorting pointers on a
 * computed key, so the tree itself is left unchanged.
 */
#include "commands/publishing/html_names.h"

#include <algorithm>
#include <tuple>

namespace folvaren {
namespace {

// Used only for sorting: byte order puts "1999/xlink" before "2000/xmlns/" before "XML/1998", and
// the empty string for no namespace before them all.
std::string_view namespace_of(html::AttributeNamespace ns) {
  switch (ns) {
    case html::AttributeNamespace::kXLink: return "http://www.w3.org/1999/xlink";
    case html::AttributeNamespace::kXml: return "http://www.w3.org/XML/1998/namespace";
    case html::AttributeNamespace::kXmlNs: return "http://www.w3.org/2000/xmlns/";
    case html::AttributeNamespace::kNone: break;
  }
  return "";
}

// Tuples compare field by field and false sorts before true, so an attribute without a prefix
// precedes one with a prefix whatever their names.
auto key_of(const html::Attribute& a) {
  const std::string_view prefix = a.prefix();
  return std::make_tuple(!prefix.empty(), prefix, namespace_of(a.name_space), a.name);
}

}  // namespace

bool is_void_element(const html::Node& element) {
  using html::Tag;
  if (!element.is_html()) return false;
  switch (element.tag) {
    // clang-format off
    case Tag::area: case Tag::base: case Tag::basefont: case Tag::bgsound: case Tag::br: case Tag::col:
    case Tag::embed: case Tag::frame: case Tag::hr: case Tag::img: case Tag::input: case Tag::keygen:
    case Tag::link: case Tag::meta: case Tag::param: case Tag::source: case Tag::track: case Tag::wbr:
      return true;
    default:
      return false;
      // clang-format on
  }
}

void attributes_in_writing_order(const html::Node& element, std::vector<const html::Attribute*>& out) {
  out.clear();
  // The pointers lead into the element's own attributes, so they must not outlive them.
  for (uint32_t i = 0; i < element.attribute_count; ++i) out.push_back(&element.attributes[i]);
  if (out.size() < 2) return;
  // Stable, so attributes with equal keys keep their order in the element.
  std::stable_sort(out.begin(), out.end(),
                   [](const html::Attribute* a, const html::Attribute* b) { return key_of(*a) < key_of(*b); });
}

}  // namespace folvaren
