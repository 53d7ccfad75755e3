#pragma once
// Names of elements and attributes as the HTML writer writes them.
#include <string_view>
#include <vector>

#include "commands/publishing/html/node.h"

namespace folvaren {

// Void elements are HTML elements only: an SVG or MathML element of such a
// name keeps its end tag.
bool is_void_element(const html::Node& element);

// Attributes in the order they are written: those without a namespace prefix
// first, then by prefix; within these by namespace, then by local name.
void attributes_in_writing_order(const html::Node& element, std::vector<const html::Attribute*>& out);

}  // namespace folvaren
