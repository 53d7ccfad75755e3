#pragma once
// Allowed map-server hosts ("hosts.json") and the start-up security policy.
#include <string>
#include <vector>

#include "base/app_paths.h"
#include "base/outcome.h"
#include "csp/admitted_servers.h"

namespace folvaren {

Outcome<std::vector<std::string>> get_active_csp_hosts(const AppPaths& paths);
// Stores the host of each map-server address, and its host and port, for the
// next start.
Outcome<Nothing> update_csp_hosts(const AppPaths& paths, const std::vector<std::string>& urls);

struct StartupHosts {
  std::string policy;
  AdmittedServers servers;
};
// Start-up rewrite of the compiled-in policy with the stored hosts, and the
// map servers the run admits (`known_urls`: map-server addresses kept outside
// the file, see AdmittedServers); on failure the caller keeps the compiled
// policy unchanged and admits no server.
Outcome<StartupHosts> apply_csp_hosts(const std::string& policy, const AppPaths& paths,
                                      const std::vector<std::string>& known_urls = {});

}  // namespace folvaren
