/*
 * Turns the stored hosts into a list of host and port pairs and checks web addresses against it.
 * The constructor filters the host names, gathers candidate addresses from the stored list or from
 * its fallbacks, and keeps those whose host passed the filter. Hosts are put in lower case both
 * when stored and when asked for, so admits ignores ASCII case. refused_web_address takes a URI
 * apart and asks admits.
 */
#include "csp/admitted_servers.h"

#include <glib.h>

#include <algorithm>

#include "csp/policy.h"

namespace folvaren {
namespace {

std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Four decimal numbers up to 255, without leading zeros.
bool is_ipv4_address(std::string_view name) {
  int parts = 0;
  for (std::string_view rest = name;; ++parts) {
    const auto dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    // The three-digit limit keeps stoi in range, and all_digits also rejects an empty part, so
    // "1..2.3" fails.
    if (!all_digits(part) || part.size() > 3 || (part.size() > 1 && part.front() == '0')) return false;
    if (std::stoi(std::string(part)) > 255) return false;
    if (dot == std::string_view::npos) return parts == 3;
    rest.remove_prefix(dot + 1);
  }
}

// A port of 1 to 65535 written in decimal, or -1.
int port_number(std::string_view text) {
  // Five digits at most cannot overflow stoi. Leading zeros are accepted: "00080" is port 80.
  if (!all_digits(text) || text.size() > 5) return -1;
  const int port = std::stoi(std::string(text));
  return port >= 1 && port <= 65535 ? port : -1;
}

}  // namespace

bool is_plain_host(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  std::string_view last;
  for (std::string_view rest = name;;) {
    const auto dot = rest.find('.');
    last = rest.substr(0, dot);
    if (last.empty() || last.size() > 63) return false;
    for (char c : last) {
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (!letter && !(c >= '0' && c <= '9') && c != '-') return false;
    }
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  return !all_digits(last) || is_ipv4_address(name);
}

AdmittedServers::AdmittedServers(const HostConfig& stored, const std::vector<std::string>& known_urls) {
  std::vector<std::string> hosts;
  for (const auto& name : stored.hostnames) {
    // is_host_name also takes bracketed IPv6 addresses; is_plain_host drops those, as it allows no
    // bracket or colon.
    if (is_host_name(name) && is_plain_host(name)) hosts.push_back(lower_case(name));
  }
  std::vector<std::string> addresses;
  if (stored.addresses) {
    // A stored list, even an empty one, rules out the fallbacks below; an empty one therefore
    // admits no server.
    addresses = *stored.addresses;
  } else {
    for (const auto& url : known_urls) {
      for (auto& address : server_addresses_of(url)) addresses.push_back(std::move(address));
    }
    for (const auto& host : hosts) {
      const bool named = std::any_of(addresses.begin(), addresses.end(), [&](const std::string& address) {
        // The colon makes the whole host count: "maps:80" does not name the host "map".
        return lower_case(address).starts_with(host + ":");
      });
      if (!named) {
        addresses.push_back(host + ":80");
        addresses.push_back(host + ":443");
      }
    }
  }
  for (const auto& address : addresses) {
    const auto colon = address.rfind(':');
    if (colon == std::string::npos) continue;
    std::string host = lower_case(address.substr(0, colon));
    const int port = port_number(std::string_view(address).substr(colon + 1));
    // Known URLs may name hosts that were never stored; the search in hosts drops them here.
    if (port < 1 || std::find(hosts.begin(), hosts.end(), host) == hosts.end()) continue;
    const bool known = std::any_of(servers_.begin(), servers_.end(),
                                   [&](const Server& s) { return s.host == host && s.port == port; });
    if (!known) servers_.push_back(Server{std::move(host), port});
  }
}

bool AdmittedServers::admits(std::string_view host, int port) const {
  const std::string wanted = lower_case(host);
  return std::any_of(servers_.begin(), servers_.end(),
                     [&](const Server& s) { return s.host == wanted && s.port == port; });
}

std::vector<std::string> AdmittedServers::direct_hosts() const {
  std::vector<std::string> out;
  out.reserve(servers_.size());
  for (const auto& server : servers_) out.push_back(server.host + ":" + std::to_string(server.port));
  return out;
}

bool refused_web_address(std::string_view uri, const AdmittedServers& servers) {
  std::string scheme(uri.substr(0, uri.find(':')));
  for (char& c : scheme) c = g_ascii_tolower(c);
  const bool secure = scheme == "https" || scheme == "wss";
  if (!secure && scheme != "http" && scheme != "ws") return false;
  GUri* parsed = g_uri_parse(std::string(uri).c_str(), G_URI_FLAGS_NONE, nullptr);
  if (parsed == nullptr) return true;
  const char* host = g_uri_get_host(parsed);
  // The host text belongs to the parsed GUri, so it is copied before the unref below.
  const std::string host_text = host ? host : "";
  int port = g_uri_get_port(parsed);
  g_uri_unref(parsed);
  // GLib reports a missing port as -1; a wss address without one is thus checked as port 443.
  if (port < 0) port = secure ? 443 : 80;
  return !servers.admits(host_text, port);
}

}  // namespace folvaren
