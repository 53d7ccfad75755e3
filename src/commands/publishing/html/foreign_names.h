#pragma once
// The case of SVG and MathML names, which the tokenizer has lower-cased, and
// the namespaces of prefixed attributes on SVG and MathML elements.
#include <string_view>

#include "commands/publishing/html/node.h"

namespace folvaren::html {

// The SVG element name for a lower-case name ("foreignobject" gives
// "foreignObject"); the name itself when its case does not change.
std::string_view svg_element_name(std::string_view lower_case_name);

// Fixes the case of SVG attribute names ("viewbox" gives "viewBox").
void adjust_svg_attribute(Attribute& attribute);

// "definitionurl" gives "definitionURL".
void adjust_mathml_attribute(Attribute& attribute);

// "xlink:href" becomes "href" in the XLink namespace, and so on.
void adjust_foreign_attribute(Attribute& attribute);

}  // namespace folvaren::html
