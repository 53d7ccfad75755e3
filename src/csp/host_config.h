#pragma once
// The allowed-hosts file "hosts.json": {"hostnames": [...]}.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_paths.h"
#include "base/outcome.h"

namespace folvaren {

// app_data_dir/"hosts.json". Fails when no per-user base folder is known.
Outcome<std::filesystem::path> hosts_config_path(const AppPaths& paths);

// Accepts an object holding "hostnames" exactly once (other members ignored),
// or an array holding exactly one array; the list must hold only strings.
// The failure text is the reader's description with line and column.
Outcome<std::vector<std::string>> parse_host_config(std::string_view text);

// Pretty-printed with two spaces per level, no final line feed.
std::string serialise_host_config(const std::vector<std::string>& hostnames);

// The stored list; a file that cannot be examined reads as the empty list.
Outcome<std::vector<std::string>> load_csp_hosts(const AppPaths& paths);

// The host name an address names: every "http://", then every "https://"
// removed, then cut at the first "/" and at the first ":".
std::string host_of_address(std::string address);

}  // namespace folvaren
