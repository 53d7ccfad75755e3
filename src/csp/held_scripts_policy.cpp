/*
 * Copies a policy directive by directive, leaves out those named in kReplaced, and appends the
 * fixed kHeld text. Names are compared in lower case, while kept directives go out in their own
 * spelling. The result ends in kHeld even when the input is empty.
 */
#include "csp/held_scripts_policy.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace folvaren {
namespace {

// The directives that decide what may run, the fallbacks among them too:
// the first of a name counts, so each is dropped before the held ones go in.
constexpr std::array<std::string_view, 6> kReplaced = {"script-src", "script-src-elem", "script-src-attr",
                                                       "frame-src",  "child-src",       "object-src"};

// The script-src-elem and script-src-attr directives need no entry here: once dropped, they fall
// back to script-src.
constexpr std::string_view kHeld = "script-src 'self'; frame-src 'none'; object-src 'none'";

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\n\f\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\n\f\r");
  return text.substr(first, last - first + 1);
}

std::string lower_name(std::string_view directive) {
  std::string name(directive.substr(0, directive.find_first_of(" \t\n\f\r")));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return name;
}

}  // namespace

std::string held_scripts_policy(const std::string& preview_policy) {
  std::string result;
  std::string_view rest = preview_policy;
  for (;;) {
    const auto end = rest.find(';');
    const std::string_view directive = trim(rest.substr(0, end));
    const bool replaced = std::find(kReplaced.begin(), kReplaced.end(), lower_name(directive)) != kReplaced.end();
    if (!directive.empty() && !replaced) {
      // Each kept directive brings its own separator, so kHeld can follow directly: "img-src *;
      // script-src x" becomes "img-src *; " plus kHeld.
      result += directive;
      result += "; ";
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return result + std::string(kHeld);
}

}  // namespace folvaren
