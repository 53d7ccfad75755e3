#pragma once
// Names of elements and attributes as the HTML writer writes them.
#include <string>
#include <string_view>
#include <vector>

#include <gumbo.h>

namespace folvaren {

// The element's local name: lower case for HTML elements, with the mixed
// case of SVG names such as "foreignObject".
std::string element_local_name(const GumboElement& element);

bool is_void_element(std::string_view local_name);

// Attributes in the order they are written: those without a namespace prefix
// first, then by prefix; within these by namespace, then by local name.
std::vector<const GumboAttribute*> attributes_in_writing_order(const GumboElement& element);

}  // namespace folvaren
