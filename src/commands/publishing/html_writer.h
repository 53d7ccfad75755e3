#pragma once
// The compact serialisation of a page for publishing: the page is parsed as
// an HTML document and written out again without comments, with white space
// collapsed and every style sheet and script minified.
#include <string>
#include <string_view>

#include "commands/publishing/html/node.h"

namespace folvaren {

// "<!DOCTYPE html>" followed by the minified root element. Never fails.
std::string minify_html_document(std::string_view page);

// Appends the serialisation of one element (and its subtree) to `out`.
void write_minified_element(const html::Node& element, std::string& out);

}  // namespace folvaren
