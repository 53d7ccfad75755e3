/*
 * Fills a map from the compiled-in texts and looks single templates up in it. The map's values
 * remain views of the static texts, while a successful lookup returns a string of its own.
 */
#include "commands/template_store.h"

#include "commands/template_texts.h"

namespace folvaren {
namespace {

constexpr std::string_view kBlockPrefix = "block/";

// "block/a/b/banner.x.y" -> "banner"; "banner.hbs" -> "banner"; anything else
// is cut before its first ".".
std::string_view lookup_key(std::string_view name) {
  // Without the prefix, slashes stay in the key: "x/y.hbs" is looked up as "x/y".
  std::string_view key = name;
  if (name.starts_with(kBlockPrefix)) key = name.substr(name.rfind('/') + 1);
  return key.substr(0, key.find('.'));
}

}  // namespace

TemplateSet load_templates() {
  TemplateSet templates;
  templates.reserve(kTemplateTexts.size());
  for (const TemplateText& entry : kTemplateTexts) templates.emplace(std::string(entry.name), entry.text);
  return templates;
}

Outcome<std::string> new_def(const TemplateSet& templates) {
  auto found = templates.find("blank");
  if (found == templates.end()) return Failure{"Failed to load blank template"};
  return std::string(found->second);
}

Outcome<std::string> open_template(const TemplateSet& templates, const std::string& name) {
  auto found = templates.find(std::string(lookup_key(name)));
  // The failure quotes the name as it was asked for, not the shortened key.
  if (found == templates.end()) return Failure{"Template '" + name + "' not found"};
  return std::string(found->second);
}

}  // namespace folvaren
