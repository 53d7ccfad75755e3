#pragma once
// Allowed map-server hosts ("hosts.json") and the start-up security policy.
#include <string>
#include <vector>

#include "base/app_paths.h"
#include "base/outcome.h"

namespace folvaren {

Outcome<std::vector<std::string>> get_active_csp_hosts(const AppPaths& paths);
Outcome<Nothing> update_csp_hosts(const AppPaths& paths, const std::vector<std::string>& urls);
// Start-up rewrite of the compiled-in policy; on failure the caller keeps the
// compiled policy unchanged.
Outcome<std::string> apply_csp_hosts(const std::string& policy, const AppPaths& paths);

}  // namespace folvaren
