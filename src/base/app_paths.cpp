/*
 * Finds the per-user and installation folders from the environment and the running executable.
 * from_environment turns each lookup that finds nothing into an empty path, and at() builds the
 * record from the two bases.
 */
#include "base/app_paths.h"

#include <cstdlib>
#include <system_error>

namespace folvaren {
namespace {

std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the search moves on to the next one.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<std::filesystem::path> roaming_appdata_dir() {
  if (auto v = env("APPDATA")) return std::filesystem::path(*v);
  if (auto v = env("XDG_CONFIG_HOME")) return std::filesystem::path(*v);
  if (auto v = env("HOME")) return std::filesystem::path(*v) / ".config";
  return std::nullopt;
}

std::optional<std::filesystem::path> executable_dir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return exe.parent_path();
}

AppPaths AppPaths::at(const std::filesystem::path& appdata, const std::filesystem::path& resource_dir) {
  AppPaths paths;
  paths.appdata = appdata;
  // Without this test an empty base would give a relative folder, resolved against the working
  // directory.
  if (!appdata.empty()) paths.app_data_dir = appdata / kAppIdentifier;
  paths.resource_dir = resource_dir;
  return paths;
}

AppPaths AppPaths::from_environment() {
  return at(roaming_appdata_dir().value_or(std::filesystem::path{}),
            executable_dir().value_or(std::filesystem::path{}));
}

}  // namespace folvaren
