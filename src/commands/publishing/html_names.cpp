#include "commands/publishing/html_names.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace folvaren {
namespace {

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

struct AttributeKey {
  bool has_prefix;
  std::string_view prefix;
  std::string_view name_space;
  std::string_view name;
  auto tied() const { return std::tie(has_prefix, prefix, name_space, name); }
};

AttributeKey key_of(const GumboAttribute& attribute) {
  const std::string_view name = attribute.name;
  switch (attribute.attr_namespace) {
    case GUMBO_ATTR_NAMESPACE_XLINK:
      return {true, "xlink", "http://www.w3.org/1999/xlink", name};
    case GUMBO_ATTR_NAMESPACE_XML:
      return {true, "xml", "http://www.w3.org/XML/1998/namespace", name};
    case GUMBO_ATTR_NAMESPACE_XMLNS:
      if (name == "xmlns") return {false, "", "http://www.w3.org/2000/xmlns/", name};
      return {true, "xmlns", "http://www.w3.org/2000/xmlns/", name};
    case GUMBO_ATTR_NAMESPACE_NONE:
      break;
  }
  return {false, "", "", name};
}

}  // namespace

std::string element_local_name(const GumboElement& element) {
  GumboStringPiece original = element.original_tag;
  if (original.length > 0) gumbo_tag_from_original_text(&original);
  if (element.tag_namespace == GUMBO_NAMESPACE_SVG && original.length > 0) {
    if (const char* adjusted = gumbo_normalize_svg_tagname(&original)) return adjusted;
  }
  if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
  return ascii_lower(std::string_view(original.data, original.length));
}

bool is_void_element(std::string_view local_name) {
  static constexpr std::array<std::string_view, 18> kVoid = {
      "area", "base", "basefont", "bgsound", "br",    "col",   "embed", "frame", "hr",
      "img",  "input", "keygen",  "link",    "meta",  "param", "source", "track", "wbr"};
  return std::find(kVoid.begin(), kVoid.end(), local_name) != kVoid.end();
}

std::vector<const GumboAttribute*> attributes_in_writing_order(const GumboElement& element) {
  std::vector<const GumboAttribute*> attributes;
  attributes.reserve(element.attributes.length);
  for (unsigned i = 0; i < element.attributes.length; ++i) {
    attributes.push_back(static_cast<const GumboAttribute*>(element.attributes.data[i]));
  }
  std::stable_sort(attributes.begin(), attributes.end(), [](const GumboAttribute* a, const GumboAttribute* b) {
    return key_of(*a).tied() < key_of(*b).tied();
  });
  return attributes;
}

}  // namespace folvaren
