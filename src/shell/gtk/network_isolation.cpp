/*
 * Reserves a loopback port that nobody listens on, names it as the web context's proxy, and lists
 * the hosts that bypass it. The order in apply() matters: the port comes first, since the proxy
 * address is made from it, then the list of direct hosts, then the settings that carry both to the
 * website data manager. The NetworkIsolation object owns the socket and closes it when destroyed,
 * so it must outlive the web views that rely on the proxy. Speculative features and WebRTC are
 * switched off separately, on a view's WebKitSettings.
 */
#include "shell/gtk/network_isolation.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace folvaren {
namespace {

// Binds a stream socket to a free port of the loopback address, without
// listening. Answers the proxy address, or nothing.
std::string bind_refusing_port(int& socket_out) {
  // The port stays 0, so bind picks a free one and getsockname writes it back into the same
  // struct.
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  v6.sin6_addr = in6addr_loopback;
  struct Candidate {
    int family;
    sockaddr* address;
    socklen_t size;
    const char* host;
  };
  for (const Candidate& candidate : {Candidate{AF_INET, reinterpret_cast<sockaddr*>(&v4), sizeof v4, "127.0.0.1"},
                                     Candidate{AF_INET6, reinterpret_cast<sockaddr*>(&v6), sizeof v6, "[::1]"}}) {
    const int fd = ::socket(candidate.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A machine without this address family moves on to the next candidate; IPv6 is tried only
    // when IPv4 gave no port.
    if (fd < 0) continue;
    socklen_t size = candidate.size;
    if (::bind(fd, candidate.address, candidate.size) == 0 && ::getsockname(fd, candidate.address, &size) == 0) {
      const int port = ntohs(candidate.family == AF_INET ? v4.sin_port : v6.sin6_port);
      socket_out = fd;
      return std::string("http://") + candidate.host + ":" + std::to_string(port);
    }
    // close() may overwrite errno, which apply() still needs for its message.
    const int failure = errno;
    ::close(fd);
    errno = failure;
  }
  return {};
}

}  // namespace

NetworkIsolation::~NetworkIsolation() {
  if (socket_ >= 0) ::close(socket_);
}

Outcome<Nothing> NetworkIsolation::apply(WebKitWebContext* context, const AdmittedServers& servers,
                                         const std::string& media_server) {
  const std::string proxy = bind_refusing_port(socket_);
  if (proxy.empty()) return Failure{std::string("cannot reserve a loopback port: ") + std::strerror(errno)};
  std::vector<std::string> direct = servers.direct_hosts();
  if (!media_server.empty()) direct.push_back(media_server);
  std::vector<const char*> ignore;
  ignore.reserve(direct.size() + 1);
  // These pointers borrow from the strings in `direct`, which must not change until the settings
  // are built.
  for (const auto& host : direct) ignore.push_back(host.c_str());
  ignore.push_back(nullptr);
  WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), ignore.data());
  webkit_website_data_manager_set_network_proxy_settings(webkit_web_context_get_website_data_manager(context),
                                                         WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
  webkit_network_proxy_settings_free(settings);
  return Nothing{};
}

void switch_off_speculative_connections(WebKitSettings* settings) {
  static constexpr std::string_view kOff[] = {"LinkPreconnect", "LinkDNSPrefetch", "LinkPrefetch",
                                              "LinkPreconnectEarlyHints", "WebTransport"};
  WebKitFeatureList* features = webkit_settings_get_all_features();
  // Features are matched by name at run time, so a name this WebKit does not list is simply passed
  // over.
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    const std::string_view name = webkit_feature_get_identifier(feature);
    for (std::string_view off : kOff) {
      if (name == off) webkit_settings_set_feature_enabled(settings, feature, FALSE);
    }
  }
  webkit_feature_list_unref(features);
  webkit_settings_set_enable_webrtc(settings, FALSE);
}

}  // namespace folvaren
