#pragma once
// The web view reaches the admitted map servers and nothing else: every other
// connection goes to a proxy that refuses it, so no other host is connected
// to and no other name is looked up, whatever a page asks for; and the page
// hints that would connect or look up ahead of any request are off.
#include <webkit2/webkit2.h>

#include <string>

#include "base/outcome.h"
#include "csp/admitted_servers.h"

namespace folvaren {

class NetworkIsolation {
 public:
  NetworkIsolation() = default;
  ~NetworkIsolation();
  NetworkIsolation(const NetworkIsolation&) = delete;
  NetworkIsolation& operator=(const NetworkIsolation&) = delete;

  // Sends every connection of the context's web views to the refusing proxy,
  // but those to the servers and to `media_server` (its "host:port": the
  // shell's own media server, which pages reach only as their policy lets
  // pictures and videos load). Call before the context loads anything.
  Outcome<Nothing> apply(WebKitWebContext* context, const AdmittedServers& servers, const std::string& media_server);

 private:
  // The proxy's port: a socket of our own, bound on the loopback address and
  // never listening, so a connection to it is refused and no other program
  // can take the port while we run.
  int socket_ = -1;
};

// Switches off the page hints that connect or look names up before any
// request (preconnect, DNS prefetch, prefetch, early hints), and the
// connections that would not go through the proxy (WebRTC, WebTransport).
void switch_off_speculative_connections(WebKitSettings* settings);

}  // namespace folvaren
