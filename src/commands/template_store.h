#pragma once
// The 13 built-in template texts compiled into the executable.
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/outcome.h"

namespace folvaren {

using TemplateSet = std::unordered_map<std::string, std::string_view>;

TemplateSet load_templates();
Outcome<std::string> new_def(const TemplateSet& templates);
Outcome<std::string> open_template(const TemplateSet& templates, const std::string& name);

}  // namespace folvaren
