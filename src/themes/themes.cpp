/*
 * Installs the bundled themes into the user's folder, lists them and reads one. Each operation
 * first obtains the user folder through user_themes_dir, which creates it when missing, so even
 * listing or reading can create it. Problems are returned as a failure, as an empty string or
 * inside the result, depending on the operation.
 */
#include "themes/themes.h"

#include <dirent.h>

#include <cerrno>
#include <memory>

#include "base/file_text.h"
#include "base/io_error.h"
#include "base/log.h"
#include "themes/theme_folder.h"

namespace fs = std::filesystem;

namespace folvaren {
namespace {

// A theme is a regular file whose extension is exactly "css"; ".css" alone
// has no extension.
std::optional<std::string> theme_name_of(const std::string& file_name) {
  const auto dot = file_name.rfind('.');
  // "dark.min.css" gives "dark.min", since only the last dot counts; "dark.CSS" gives nothing.
  if (dot == std::string::npos || dot == 0 || file_name.compare(dot, std::string::npos, ".css") != 0) {
    return std::nullopt;
  }
  return file_name.substr(0, dot);
}

}  // namespace

// The error key is present even on success, then as null. dump throws on text that is not valid
// UTF-8, so both strings must be UTF-8.
nlohmann::json ThemeFileResult::to_json() const {
  nlohmann::ordered_json j;
  j["content"] = content;
  j["error"] = error ? nlohmann::ordered_json(*error) : nlohmann::ordered_json(nullptr);
  return nlohmann::json::parse(j.dump());
}

Outcome<Nothing> install_themes(const AppPaths& paths) {
  if (paths.resource_dir.empty()) {
    return Failure{"Failed to get themes install directory: the executable's folder cannot be read"};
  }
  const fs::path source = paths.resource_dir / "themes";
  const bool had_source = path_exists(source);
  if (!had_source) log_error("Installation themes directory not found");
  // Runs before a missing source is reported, so the user folder gets created even when there is
  // nothing to install.
  auto dir = user_themes_dir(paths);
  if (!dir) return Failure{dir.error()};
  if (!had_source || !path_exists(source)) return Failure{"Themes directory not found in resources"};
  if (auto made = ensure_dir(dir.value()); !made) return made;
  // Files already there are kept, so a repeated install adds what is missing and leaves the user's
  // edits alone.
  return copy_dir_recursive(source, dir.value());
}

std::string get_themes_dir(const AppPaths& paths) {
  auto dir = user_themes_dir(paths);
  if (!dir || !path_exists(dir.value())) {
    log_error("Themes directory not accessible");
    return "";
  }
  return displayed_path(dir.value());
}

// Names come in the order the directory yields them, unsorted. A folder without any theme is a
// failure, so a successful list is never empty.
Outcome<std::vector<std::string>> list_theme_files(const AppPaths& paths) {
  auto dir = user_themes_dir(paths);
  if (!dir) return Failure{dir.error()};
  if (!path_exists(dir.value())) return Failure{"Themes directory not found"};
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.value().c_str()), ::closedir);
  if (!listing) return Failure{"Failed to read themes directory: " + io_error_text(errno)};
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing.get());
    if (entry == nullptr) break;  // an unreadable entry ends the listing like its end
    const std::string file_name = entry->d_name;
    auto name = theme_name_of(file_name);
    std::error_code ec;
    // Skips folders named like a theme and links whose target is missing; an error in the check
    // skips the entry instead of ending the listing.
    if (!name || !fs::is_regular_file(dir.value() / file_name, ec)) continue;  // links followed
    names.push_back(displayed_path(*name));
  }
  if (names.empty()) return Failure{"No theme files found"};
  return names;
}

// Fails only when the user folder cannot be determined or created. A missing theme or an
// unreadable file is a successful outcome with empty content and the error set, so callers must
// check both.
Outcome<ThemeFileResult> read_theme_file(const AppPaths& paths, const std::string& theme) {
  auto dir = user_themes_dir(paths);
  if (!dir) return Failure{dir.error()};
  const std::string shown_dir = displayed_path(dir.value());
  if (!path_exists(dir.value())) {
    log_error("Themes directory does not exist: " + shown_dir);
    return ThemeFileResult{"", "Themes directory not found: " + shown_dir};
  }
  const auto file = theme_file_in(dir.value(), theme);
  if (!file || !path_exists(*file)) {
    // A refused name has no path from theme_file_in, so one is put together here for the log only
    // and never opened.
    const std::string shown = file ? displayed_path(*file) : displayed_path(dir.value() / (theme + ".css"));
    log_error("Theme file does not exist: " + shown);
    return ThemeFileResult{"", "Theme '" + theme + "' not found"};
  }
  auto text = read_utf8_file(*file);
  if (!text) {
    const std::string message = "Failed to read theme file (" + theme + "): " + text.error();
    log_error(message);
    return ThemeFileResult{"", message};
  }
  return ThemeFileResult{std::move(text).value(), std::nullopt};
}

}  // namespace folvaren
