/*
 * Gives lower-cased SVG and MathML names their proper case and splits prefixed attribute names
 * into a local name and a namespace. The SVG lookups scan a table of mixed-case spellings and hand
 * back the given name when none matches. The adjusters rewrite an attribute's name in place and
 * leave its value alone. Nothing is allocated: a new name points either at a literal here or into
 * the characters of the old one, so the old text must stay alive.
 */
#include "commands/publishing/html/foreign_names.h"

#include <algorithm>
#include <iterator>

namespace folvaren::html {
namespace {

// Sorted by their lower-case form.
// clang-format off
constexpr std::string_view kSvgElements[] = {
    "altGlyph",       "altGlyphDef",         "altGlyphItem",      "animateColor",      "animateMotion",
    "animateTransform", "clipPath",          "feBlend",           "feColorMatrix",     "feComponentTransfer",
    "feComposite",    "feConvolveMatrix",    "feDiffuseLighting", "feDisplacementMap", "feDistantLight",
    "feDropShadow",   "feFlood",             "feFuncA",           "feFuncB",           "feFuncG",
    "feFuncR",        "feGaussianBlur",      "feImage",           "feMerge",           "feMergeNode",
    "feMorphology",   "feOffset",            "fePointLight",      "feSpecularLighting", "feSpotLight",
    "feTile",         "feTurbulence",        "foreignObject",     "glyphRef",          "linearGradient",
    "radialGradient", "textPath",
};
// clang-format on

// clang-format off
constexpr std::string_view kSvgAttributes[] = {
    "attributeName",    "attributeType",    "baseFrequency",     "baseProfile",       "calcMode",
    "clipPathUnits",    "diffuseConstant",  "edgeMode",          "filterUnits",       "glyphRef",
    "gradientTransform", "gradientUnits",   "kernelMatrix",      "kernelUnitLength",  "keyPoints",
    "keySplines",       "keyTimes",         "lengthAdjust",      "limitingConeAngle", "markerHeight",
    "markerUnits",      "markerWidth",      "maskContentUnits",  "maskUnits",         "numOctaves",
    "pathLength",       "patternContentUnits", "patternTransform", "patternUnits",    "pointsAtX",
    "pointsAtY",        "pointsAtZ",        "preserveAlpha",     "preserveAspectRatio", "primitiveUnits",
    "refX",             "refY",             "repeatCount",       "repeatDur",         "requiredExtensions",
    "requiredFeatures", "specularConstant", "specularExponent",  "spreadMethod",      "startOffset",
    "stdDeviation",     "stitchTiles",      "surfaceScale",      "systemLanguage",    "tableValues",
    "targetX",          "targetY",          "textLength",        "viewBox",           "viewTarget",
    "xChannelSelector", "yChannelSelector", "zoomAndPan",
};
// clang-format on

bool equals_lower(std::string_view mixed, std::string_view lower) {
  // Sizes are compared first because std::equal reads as many characters from the second range as
  // the first one has. Only the table's side is folded, so the other side must be lower case
  // already.
  return mixed.size() == lower.size() && std::equal(mixed.begin(), mixed.end(), lower.begin(), [](char m, char l) {
           return (m >= 'A' && m <= 'Z' ? static_cast<char>(m - 'A' + 'a') : m) == l;
         });
}

// N is deduced from the array, which lets both tables share one scan. The scan is linear and does
// not depend on their order.
template <size_t N>
std::string_view mixed_case(const std::string_view (&names)[N], std::string_view lower) {
  for (std::string_view name : names) {
    if (equals_lower(name, lower)) return name;
  }
  return lower;
}

}  // namespace

// "clippath" gives "clipPath", while "rect" is in no entry and comes back unchanged.
std::string_view svg_element_name(std::string_view name) { return mixed_case(kSvgElements, name); }

void adjust_svg_attribute(Attribute& attribute) { attribute.name = mixed_case(kSvgAttributes, attribute.name); }

void adjust_mathml_attribute(Attribute& attribute) {
  if (attribute.name == "definitionurl") attribute.name = "definitionURL";
}

// Names outside the lists keep their prefix and stay in no namespace. "xmlns:xlink" becomes
// "xlink" and plain "xmlns" keeps its name, both in kXmlNs; Attribute::prefix relies on that
// difference to tell them apart.
void adjust_foreign_attribute(Attribute& attribute) {
  const std::string_view name = attribute.name;
  auto set = [&](std::string_view local, AttributeNamespace ns) {
    attribute.name = local;
    attribute.name_space = ns;
  };
  if (name.starts_with("xlink:")) {
    static constexpr std::string_view kXLink[] = {"actuate", "arcrole", "href", "role", "show", "title", "type"};
    // Six is the length of "xlink:". "xlink:href" leaves "href", which is listed; "xlink:label"
    // leaves "label", which is not, so that attribute is untouched.
    const std::string_view local = name.substr(6);
    if (std::find(std::begin(kXLink), std::end(kXLink), local) != std::end(kXLink)) {
      set(local, AttributeNamespace::kXLink);
    }
  } else if (name == "xml:lang" || name == "xml:space") {
    set(name.substr(4), AttributeNamespace::kXml);
  } else if (name == "xmlns") {
    set("xmlns", AttributeNamespace::kXmlNs);
  } else if (name == "xmlns:xlink") {
    set("xlink", AttributeNamespace::kXmlNs);
  }
}

}  // namespace folvaren::html
