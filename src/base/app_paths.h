#pragma once
// Where the application keeps its files on this machine.
//   appdata       the per-user roaming base: $APPDATA, else $XDG_CONFIG_HOME, else ~/.config
//   app_data_dir  appdata / "com.tornwel.folvaren" (theme folder, settings, window state, hosts.json)
//   resource_dir  the folder of the running executable (installed "themes" and "config")
#include <filesystem>
#include <optional>

namespace folvaren {

inline constexpr const char* kAppIdentifier = "com.tornwel.folvaren";

struct AppPaths {
  std::filesystem::path appdata;
  std::filesystem::path app_data_dir;
  std::filesystem::path resource_dir;

  // Reads the environment and /proc/self/exe. A base that cannot be found
  // (no APPDATA, XDG_CONFIG_HOME or HOME) leaves appdata and app_data_dir empty.
  static AppPaths from_environment();
  // Builds the record from explicit folders (tests).
  static AppPaths at(const std::filesystem::path& appdata, const std::filesystem::path& resource_dir);
};

// The per-user roaming base alone, or nothing when the environment names none.
std::optional<std::filesystem::path> roaming_appdata_dir();
// The folder of the running executable, or nothing when it cannot be read.
std::optional<std::filesystem::path> executable_dir();

}  // namespace folvaren
