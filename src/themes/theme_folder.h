#pragma once
// The per-user theme folder and the steps that fill it.
#include <filesystem>
#include <optional>
#include <string>

#include "base/app_paths.h"
#include "base/outcome.h"

namespace folvaren {

// app_data_dir/"themes", created with its parents when missing.
Outcome<std::filesystem::path> user_themes_dir(const AppPaths& paths);

// Succeeds at once when anything exists at the path (folder or not);
// otherwise creates the folder and its missing parents.
Outcome<Nothing> ensure_dir(const std::filesystem::path& path);

// Copies the source tree into the destination. Files already present at the
// destination are never overwritten; nothing is rolled back on failure.
Outcome<Nothing> copy_dir_recursive(const std::filesystem::path& source, const std::filesystem::path& destination);

// The theme's file in the folder, or nothing when the name could reach
// outside it or cut the path short ("/", "\", ":" or NUL).
std::optional<std::filesystem::path> theme_file_in(const std::filesystem::path& folder, const std::string& theme);

}  // namespace folvaren
