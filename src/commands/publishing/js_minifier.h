#pragma once
// Script minifier: drops comments and the white space JavaScript does not
// need. Tokens are kept as written; a line break stays wherever automatic
// semicolon insertion or a restricted production could depend on it.
#include <string>
#include <string_view>

namespace folvaren {

// Appends the minified script to `out`. Never rejects its input: text it
// cannot make sense of (an unterminated string, say) is copied unchanged.
void minify_js_into(std::string_view script, std::string& out);

std::string minify_js(std::string_view script);

}  // namespace folvaren
