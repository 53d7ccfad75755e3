#include "csp/hosts.h"

namespace folvaren {

Outcome<std::vector<std::string>> get_active_csp_hosts(const AppPaths&) { return std::vector<std::string>{}; }
Outcome<Nothing> update_csp_hosts(const AppPaths&, const std::vector<std::string>&) { return Nothing{}; }
Outcome<std::string> apply_csp_hosts(const std::string& policy, const AppPaths&) { return policy; }

}  // namespace folvaren
