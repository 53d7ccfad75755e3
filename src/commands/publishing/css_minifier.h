#pragma once
// Style-sheet minifier: drops comments and the white space CSS does not need,
// keeping every other token as written (strings, escapes, numbers, url()).
#include <optional>
#include <string>
#include <string_view>

namespace folvaren {

// Appends the minified style sheet to `out` and returns true, or leaves `out`
// unchanged and returns false when the text is not a well-formed style sheet
// (unterminated comment or string, unbalanced brackets).
bool minify_css_into(std::string_view css, std::string& out);

// The minified style sheet, or nothing when it is rejected.
std::optional<std::string> minify_css(std::string_view css);

}  // namespace folvaren
