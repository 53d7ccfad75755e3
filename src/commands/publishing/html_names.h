#pragma once
// Names of elements and attributes as the HTML writer writes them.
#include <string_view>
#include <vector>

#include "commands/publishing/html/node.h"

namespace folvaren {

bool is_void_element(std::string_view local_name);

// Attributes in the order they are written: those without a namespace prefix
// first, then by prefix; within these by namespace, then by local name.
void attributes_in_writing_order(const html::Node& element, std::vector<const html::Attribute*>& out);

}  // namespace folvaren
