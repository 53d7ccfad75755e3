/*
 * Links the hosts file to the start-up policy. update_csp_hosts builds a new list from the given
 * addresses alone and replaces the stored file with it, keeping nothing of the earlier list.
 * apply_csp_hosts loads the file once and derives both the rewritten policy and the admitted
 * servers from that one reading.
 */
#include "csp/hosts.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/atomic_write.h"
#include "base/io_error.h"
#include "csp/host_config.h"
#include "csp/policy.h"

namespace fs = std::filesystem;

namespace folvaren {

Outcome<std::vector<std::string>> get_active_csp_hosts(const AppPaths& paths) { return load_csp_hosts(paths); }

Outcome<Nothing> update_csp_hosts(const AppPaths& paths, const std::vector<std::string>& urls) {
  // The address list must be present from the start, because the loop below dereferences it.
  HostConfig config{{}, std::vector<std::string>{}};
  const auto add = [](std::vector<std::string>& list, std::string text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
  };
  for (const auto& url : urls) {
    // An address naming no usable host is not stored: it would admit nothing.
    auto host = host_of_address(url);
    if (!host) continue;
    add(config.hostnames, std::move(*host));
    // One URL can add two entries: "map" gives "map:80" and "map:443".
    for (auto& address : server_addresses_of(url)) add(*config.addresses, std::move(address));
  }
  auto path = hosts_config_path(paths);
  if (!path) return Failure{path.error()};
  std::error_code ec;
  fs::create_directories(path.value().parent_path(), ec);
  if (ec) return Failure{"Failed to create config directory: " + io_error_text(ec)};
  std::string text;
  try {
    // The text is complete before the file is touched, so a failure here leaves the stored list as
    // it was.
    text = serialise_host_config(config);
  } catch (const nlohmann::json::exception& error) {
    return Failure{std::string("Failed to serialize hosts config: ") + error.what()};
  }
  if (auto failed = write_file_atomically(path.value(), text))
    return Failure{"Failed to write hosts config: " + *failed};
  return Nothing{};
}

Outcome<StartupHosts> apply_csp_hosts(const std::string& policy, const AppPaths& paths,
                                      const std::vector<std::string>& known_urls) {
  auto stored = load_host_config(paths);
  if (!stored) return Failure{stored.error()};
  return StartupHosts{rewrite_policy(policy, stored.value().hostnames), AdmittedServers(stored.value(), known_urls)};
}

}  // namespace folvaren
