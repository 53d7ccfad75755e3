#pragma once
// Page themes: installation into the per-user theme folder, listing, reading.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/app_paths.h"
#include "base/outcome.h"

namespace folvaren {

struct ThemeFileResult {
  std::string content;
  std::optional<std::string> error;
  nlohmann::json to_json() const;  // {"content": ..., "error": ... or null}, in that order
};

// Set-up step: copies the installed themes without overwriting the user's files.
Outcome<Nothing> install_themes(const AppPaths& paths);
std::string get_themes_dir(const AppPaths& paths);
Outcome<std::vector<std::string>> list_theme_files(const AppPaths& paths);
Outcome<ThemeFileResult> read_theme_file(const AppPaths& paths, const std::string& theme);

}  // namespace folvaren
