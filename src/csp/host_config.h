#pragma once
// The allowed-hosts file "hosts.json": {"hostnames": [...], "addresses": [...]}.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_paths.h"
#include "base/outcome.h"

namespace folvaren {

struct HostConfig {
  // The hosts the policy admits.
  std::vector<std::string> hostnames;
  // "host:port" of each map server: the only ports of those hosts the web
  // view may connect to. Nothing for a file written before the ports were
  // kept; its hosts are then reached on any port.
  std::optional<std::vector<std::string>> addresses;

  bool operator==(const HostConfig&) const = default;
};

// app_data_dir/"hosts.json". Fails when no per-user base folder is known.
Outcome<std::filesystem::path> hosts_config_path(const AppPaths& paths);

// Accepts an object holding "hostnames" exactly once and "addresses" at most
// once (other members ignored), or an array holding exactly one array of host
// names; every list must hold only strings. The failure text is the reader's
// description with line and column.
Outcome<HostConfig> parse_host_config(std::string_view text);

// Pretty-printed with two spaces per level, no final line feed. A list
// without hosts is written without addresses.
std::string serialise_host_config(const HostConfig& config);

// The stored file; one that cannot be examined reads as an empty list.
Outcome<HostConfig> load_host_config(const AppPaths& paths);

// The stored host names.
Outcome<std::vector<std::string>> load_csp_hosts(const AppPaths& paths);

// The host name a map-server address names, in lower case: an "http://" or
// "https://" scheme (any letter case) or none, then the host up to the port,
// path, query or fragment, without user information. Nothing when the
// address has another scheme or names no usable host name.
std::optional<std::string> host_of_address(std::string_view address);

// "host:port" for the address's host: its own port, or, when it names none,
// both of the web's standard ports (a server named without a port is often
// asked on one and sends on to the other). Nothing when the address names no
// usable host or a port out of range.
std::vector<std::string> server_addresses_of(std::string_view address);

}  // namespace folvaren
