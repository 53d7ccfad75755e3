#include "csp/hosts.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/atomic_write.h"
#include "base/io_error.h"
#include "csp/host_config.h"
#include "csp/machine_name.h"
#include "csp/policy.h"

namespace fs = std::filesystem;

namespace folvaren {

Outcome<std::vector<std::string>> get_active_csp_hosts(const AppPaths& paths) { return load_csp_hosts(paths); }

Outcome<Nothing> update_csp_hosts(const AppPaths& paths, const std::vector<std::string>& urls) {
  std::vector<std::string> hosts;
  for (const auto& url : urls) {
    // An address naming no usable host is not stored: it would admit nothing.
    auto host = host_of_address(url);
    if (host && std::find(hosts.begin(), hosts.end(), *host) == hosts.end()) hosts.push_back(std::move(*host));
  }
  auto path = hosts_config_path(paths);
  if (!path) return Failure{path.error()};
  std::error_code ec;
  fs::create_directories(path.value().parent_path(), ec);
  if (ec) return Failure{"Failed to create config directory: " + io_error_text(ec)};
  std::string text;
  try {
    text = serialise_host_config(hosts);
  } catch (const nlohmann::json::exception& error) {
    return Failure{std::string("Failed to serialize hosts config: ") + error.what()};
  }
  if (auto failed = write_file_atomically(path.value(), text))
    return Failure{"Failed to write hosts config: " + *failed};
  return Nothing{};
}

Outcome<std::string> apply_csp_hosts(const std::string& policy, const AppPaths& paths) {
  auto machine = machine_host_name();
  if (!machine) return Failure{machine.error()};
  auto stored = load_csp_hosts(paths);
  if (!stored) return Failure{stored.error()};
  return rewrite_policy(policy, machine.value(), stored.value());
}

}  // namespace folvaren
