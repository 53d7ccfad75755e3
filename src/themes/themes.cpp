#include "themes/themes.h"

namespace folvaren {

nlohmann::json ThemeFileResult::to_json() const {
  nlohmann::ordered_json j;
  j["content"] = content;
  j["error"] = error ? nlohmann::ordered_json(*error) : nlohmann::ordered_json(nullptr);
  return nlohmann::json::parse(j.dump());
}

Outcome<Nothing> install_themes(const AppPaths&) { return Nothing{}; }
std::string get_themes_dir(const AppPaths&) { return ""; }
Outcome<std::vector<std::string>> list_theme_files(const AppPaths&) { return Failure{"No theme files found"}; }
Outcome<ThemeFileResult> read_theme_file(const AppPaths&, const std::string& theme) {
  return ThemeFileResult{"", "Theme '" + theme + "' not found"};
}

}  // namespace folvaren
