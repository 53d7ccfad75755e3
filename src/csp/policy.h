#pragma once
// Rewriting the security policy text with extra allowed hosts.
#include <string>
#include <string_view>
#include <vector>

namespace folvaren {

// Letters, digits, dots and hyphens, or a bracketed IPv6 address. Anything
// else (blanks, ";", quotes, "*", ...) would change the policy's meaning.
bool is_host_name(std::string_view name);

// " http://<host>:* https://<host>:*"
std::string host_sources(const std::string& host);

// The machine's sources are appended at the very end of the policy; when any
// stored host is a host name, the stored sources are appended to every
// directive whose trimmed text begins with connect-src, script-src, frame-src
// or style-src, and the directives are trimmed and joined with "; ". Names
// that are not host names are left out.
std::string rewrite_policy(const std::string& policy, const std::string& machine_name,
                           const std::vector<std::string>& stored_hosts);

}  // namespace folvaren
