#pragma once
// The map servers a run admits: the only hosts, and the only ports of them,
// the web view may connect to or show in a frame.
#include <string>
#include <string_view>
#include <vector>

#include "csp/host_config.h"

namespace folvaren {

class AdmittedServers {
 public:
  AdmittedServers() = default;
  // The stored hosts the policy takes, each on the ports of its stored
  // addresses. A file that kept no addresses (written before the ports were
  // kept) admits each host on the ports that `known_urls` (map-server
  // addresses kept elsewhere, such as the installer's list) name for it,
  // else on the web's standard ports 80 and 443: never on any port. Names
  // that are no plain host name or IPv4 address are left out.
  explicit AdmittedServers(const HostConfig& stored, const std::vector<std::string>& known_urls = {});

  // Whether a web address of this host (as the address names it) and port
  // may be reached.
  bool admits(std::string_view host, int port) const;

  // The proxy resolver's list of hosts reached directly, as "host:port". A
  // resolver matches a name there with its subdomains
  // too; the policy keeps a page's requests to those away.
  std::vector<std::string> direct_hosts() const;

  bool empty() const { return servers_.empty(); }

 private:
  struct Server {
    std::string host;  // lower case
    int port = 0;
  };
  std::vector<Server> servers_;
};

// True for a web address (http, https, ws, wss) whose host and port (or its
// scheme's standard port) are no admitted server's, and for one that cannot
// be read.
bool refused_web_address(std::string_view uri, const AdmittedServers& servers);

// Letters, digits and hyphens in dot-separated labels, none empty; a name
// whose last label is a number must be an IPv4 address in its usual form.
// Anything else would read as another host, a range or every host to a
// proxy resolver.
bool is_plain_host(std::string_view name);

}  // namespace folvaren
