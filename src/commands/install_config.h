#pragma once
// The installer's map-server list, "servers.json" in the "config" folder
// beside the executable.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/app_paths.h"
#include "base/outcome.h"

namespace folvaren {

Outcome<nlohmann::json> read_install_config(const AppPaths& paths);
// Runs on a worker thread; touches no shared state.
Outcome<std::uint64_t> install_config_mtime(const AppPaths& paths);

// The `url` of each entry of the installer's `webmap` list that has a text
// there; none when the file is missing or cannot be read.
std::vector<std::string> install_server_urls(const AppPaths& paths);

}  // namespace folvaren
