/*
 * Locates and creates the per-user theme folder, copies a folder tree into it and maps a theme
 * name to its file. Failures come back as text, with the system's reason added where a file
 * operation failed. The copy walks the tree depth first and stops at the first failure.
 */
#include "themes/theme_folder.h"

#include <dirent.h>

#include <cerrno>
#include <memory>

#include "base/file_text.h"
#include "base/io_error.h"

namespace fs = std::filesystem;

namespace folvaren {
namespace {

// Copies one file; an existing target (even one that appeared a moment ago)
// is left alone.
Outcome<Nothing> copy_new_file(const fs::path& source, const fs::path& target) {
  if (path_exists(target)) return Nothing{};
  std::error_code ec;
  fs::copy_file(source, target, fs::copy_options::none, ec);
  if (ec && ec != std::errc::file_exists) return Failure{"Failed to copy file: " + io_error_text(ec)};
  return Nothing{};
}

}  // namespace

Outcome<fs::path> user_themes_dir(const AppPaths& paths) {
  if (paths.app_data_dir.empty()) {
    return Failure{
        "Failed to get app data directory: no per-user configuration folder is known "
        "(APPDATA, XDG_CONFIG_HOME and HOME are unset)"};
  }
  fs::path dir = paths.app_data_dir / "themes";
  if (auto made = ensure_dir(dir); !made) return Failure{made.error()};
  return dir;
}

Outcome<Nothing> ensure_dir(const fs::path& path) {
  if (path_exists(path)) return Nothing{};
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return Failure{"Failed to create directory '" + displayed_path(path) + "': " + io_error_text(ec)};
  return Nothing{};
}

// The destination itself must already exist, as only the subfolders are created here. Each level
// keeps its directory open until its subfolders are done.
Outcome<Nothing> copy_dir_recursive(const fs::path& source, const fs::path& destination) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(source.c_str()), ::closedir);
  if (!dir) return Failure{"Failed to read source directory: " + io_error_text(errno)};
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // has to be zero before each call.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) return Failure{"Failed to read directory entry: " + io_error_text(errno)};
      break;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const fs::path from = source / name;
    const fs::path target = destination / name;
    std::error_code ec;
    // An error here reads as "not a folder", so the entry goes to copy_new_file, which reports the
    // failure if the copy fails too.
    if (fs::is_directory(from, ec)) {  // a link to a folder counts as a folder
      if (auto made = ensure_dir(target); !made) return made;
      if (auto copied = copy_dir_recursive(from, target); !copied) return copied;
    } else if (auto copied = copy_new_file(from, target); !copied) {
      return copied;
    }
  }
  return Nothing{};
}

std::optional<fs::path> theme_file_in(const fs::path& folder, const std::string& theme) {
  // The explicit length 4 keeps the NUL in the set; without it the view would end before it.
  // "dark" gives folder/dark.css, while "../dark" is refused for its slash.
  if (theme.find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos) return std::nullopt;
  return folder / (theme + ".css");
}

}  // namespace folvaren
