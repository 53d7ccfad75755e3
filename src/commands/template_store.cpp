#include "commands/template_store.h"

namespace folvaren {

TemplateSet load_templates() { return {}; }

Outcome<std::string> new_def(const TemplateSet&) { return Failure{"Failed to load blank template"}; }

Outcome<std::string> open_template(const TemplateSet&, const std::string& name) {
  return Failure{"Template '" + name + "' not found"};
}

}  // namespace folvaren
