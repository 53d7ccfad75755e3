/*
 * Reads the installer's server list and its modification time. Both readers locate the file
 * through servers_config_path and treat its absence as normal, answering with an empty list or 0.
 * install_server_urls builds on read_install_config and turns its failures into an empty result.
 */
#include "commands/install_config.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "base/file_text.h"
#include "base/io_error.h"
#include "base/json_reader.h"

namespace fs = std::filesystem;

namespace folvaren {
namespace {

Outcome<fs::path> servers_config_path(const AppPaths& paths) {
  if (paths.resource_dir.empty()) return Failure{"Failed to get executable directory"};
  return paths.resource_dir / "config" / "servers.json";
}

}  // namespace

Outcome<nlohmann::json> read_install_config(const AppPaths& paths) {
  auto path = servers_config_path(paths);
  if (!path) return Failure{path.error()};
  if (!path_exists(path.value())) return nlohmann::json{{"webmap", nlohmann::json::array()}};
  auto text = read_utf8_file(path.value());
  if (!text) return Failure{"Failed to read install config: " + text.error()};
  auto value = read_json_document(text.value());
  if (!value) return Failure{"Failed to parse install config: " + value.error()};
  return value;
}

Outcome<std::uint64_t> install_config_mtime(const AppPaths& paths) {
  auto path = servers_config_path(paths);
  if (!path) return Failure{path.error()};
  if (!path_exists(path.value())) return std::uint64_t{0};
  struct stat st {};
  // Still reachable after the existence check, for instance when the file is removed in between.
  if (::stat(path.value().c_str(), &st) != 0)
    return Failure{"Failed to get modification time: " + io_error_text(errno)};
  // Unlike file_time_of, a time before 1970 is a failure here, since 0 already means there is no
  // file.
  if (st.st_mtim.tv_sec < 0) return Failure{"Failed to get modification time: other error"};
  return static_cast<std::uint64_t>(st.st_mtim.tv_sec);
}

std::vector<std::string> install_server_urls(const AppPaths& paths) {
  std::vector<std::string> urls;
  auto config = read_install_config(paths);
  if (!config || !config.value().is_object()) return urls;
  auto list = config.value().find("webmap");
  if (list == config.value().end() || !list->is_array()) return urls;
  for (const auto& entry : *list) {
    // Entries of another form are skipped one by one; the rest keep their order, duplicates
    // included.
    if (!entry.is_object()) continue;
    auto url = entry.find("url");
    if (url != entry.end() && url->is_string()) urls.push_back(url->get<std::string>());
  }
  return urls;
}

}  // namespace folvaren
