/*
 * Reads and writes the hosts file and splits map-server addresses into host and port.
 * load_host_config finds the path, reads the text and hands it to parse_host_config;
 * serialise_host_config makes the text for a caller to store. host_of_address and
 * server_addresses_of both build on split_address, so they agree on the host an address names.
 */
#include "csp/host_config.h"

#include <nlohmann/json.hpp>

#include "base/file_text.h"
#include "base/json_reader.h"
#include "csp/policy.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace folvaren {
namespace {

std::string to_lower_ascii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string trim_spaces(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

bool is_string_list(const json& value) {
  if (!value.is_array()) return false;
  for (const auto& item : value) {
    if (!item.is_string()) return false;
  }
  return true;
}

// The list must have passed is_string_list first, as get throws for an item that is no string.
std::vector<std::string> to_strings(const json& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const auto& item : list) out.push_back(item.get<std::string>());
  return out;
}

// The host of a map-server address and the text after its colon, if any.
struct AddressParts {
  std::string host;
  // Absent when the address has no colon, empty when nothing follows it; server_addresses_of
  // treats both alike.
  std::optional<std::string> port;
};

std::optional<AddressParts> split_address(std::string_view address) {
  std::string text = to_lower_ascii(trim_spaces(address));
  if (const auto scheme_end = text.find("://"); scheme_end != std::string::npos) {
    const std::string scheme = text.substr(0, scheme_end);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    text.erase(0, scheme_end + 3);
  }
  // The order of the cuts matters. The scheme is gone by now, so its slashes cannot end the host,
  // and the path goes before the user information, so an '@' in a path is not mistaken for it:
  // "u@map:81/x@y" becomes "u@map:81", then "map:81".
  text = text.substr(0, text.find_first_of("/?#"));
  if (const auto at = text.rfind('@'); at != std::string::npos) text.erase(0, at + 1);
  const auto colon = text.find(':');
  AddressParts parts{text.substr(0, colon), std::nullopt};
  if (colon != std::string::npos) parts.port = text.substr(colon + 1);
  // is_host_name rejects an empty host, which makes front() valid here.
  if (!is_host_name(parts.host) || parts.host.front() == '[') return std::nullopt;
  return parts;
}

}  // namespace

Outcome<fs::path> hosts_config_path(const AppPaths& paths) {
  if (paths.app_data_dir.empty()) return Failure{"Failed to get APPDATA path: environment variable not found"};
  return paths.app_data_dir / "hosts.json";
}

Outcome<HostConfig> parse_host_config(std::string_view text) {
  // Members of the top-level object.
  int hostnames_members = 0;
  int addresses_members = 0;
  // The parsed object keeps one value per name, so duplicates can only be seen while parsing. A
  // "hostnames" inside a nested object has a greater depth and is not counted.
  const json::parser_callback_t count_members = [&](int depth, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::key && depth == 1) {
      if (parsed == "hostnames") ++hostnames_members;
      if (parsed == "addresses") ++addresses_members;
    }
    // Returning true keeps the parsed item; false would drop it from the document.
    return true;
  };
  json document;
  try {
    document = json::parse(text.begin(), text.end(), count_members);
  } catch (const json::exception& error) {
    return Failure{describe_json_error(error)};
  }
  const auto fail = [&](const std::string& problem) { return Failure{describe_at_end(text, problem)}; };
  if (document.is_object()) {
    if (hostnames_members == 0) return fail("missing field `hostnames`");
    if (hostnames_members > 1) return fail("duplicate field `hostnames`");
    if (addresses_members > 1) return fail("duplicate field `addresses`");
    HostConfig config;
    // The count above shows that the member exists; operator[] would otherwise add a null under
    // that name.
    const json& list = document["hostnames"];
    if (!is_string_list(list)) return fail("invalid type: `hostnames` must be a list of strings");
    config.hostnames = to_strings(list);
    if (addresses_members == 1) {
      const json& addresses = document["addresses"];
      if (!is_string_list(addresses)) return fail("invalid type: `addresses` must be a list of strings");
      config.addresses = to_strings(addresses);
    }
    return config;
  }
  if (document.is_array()) {
    // The array form wraps one list: [["a","b"]] gives two hosts, while ["a","b"] fails on its
    // length of 2.
    if (document.size() != 1) {
      return fail("invalid length " + std::to_string(document.size()) + ", expected an array with one list of strings");
    }
    if (!is_string_list(document[0])) return fail("invalid type: expected a list of strings");
    // The addresses stay absent rather than empty, so AdmittedServers uses its fallback ports for
    // these hosts.
    return HostConfig{to_strings(document[0]), std::nullopt};
  }
  return fail(std::string("invalid type: ") + document.type_name() + ", expected an object with `hostnames`");
}

std::string serialise_host_config(const HostConfig& config) {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["hostnames"] = config.hostnames;
  if (!config.hostnames.empty()) document["addresses"] = config.addresses.value_or(std::vector<std::string>{});
  // The strict handler makes dump throw on a string that is not valid UTF-8; update_csp_hosts
  // catches that.
  return document.dump(2, ' ', false, json::error_handler_t::strict);
}

Outcome<HostConfig> load_host_config(const AppPaths& paths) {
  auto path = hosts_config_path(paths);
  if (!path) return Failure{path.error()};
  // A missing file is no failure: the default config has no hosts and no addresses.
  if (!path_exists(path.value())) return HostConfig{};
  auto text = read_utf8_file(path.value());
  if (!text) return Failure{"Failed to read hosts config: " + text.error()};
  auto config = parse_host_config(text.value());
  if (!config) return Failure{"Failed to parse hosts config: " + config.error()};
  return config;
}

Outcome<std::vector<std::string>> load_csp_hosts(const AppPaths& paths) {
  auto config = load_host_config(paths);
  if (!config) return Failure{config.error()};
  return std::move(config.value().hostnames);
}

std::optional<std::string> host_of_address(std::string_view address) {
  auto parts = split_address(address);
  if (!parts) return std::nullopt;
  return std::move(parts->host);
}

std::vector<std::string> server_addresses_of(std::string_view address) {
  auto parts = split_address(address);
  if (!parts) return {};
  const std::string& port = parts->port.value_or("");
  if (port.empty()) return {parts->host + ":80", parts->host + ":443"};
  int number = 0;
  for (char c : port) {
    // The limit is tested before each digit is added, so number never exceeds 655359 and cannot
    // overflow, however long the port text is.
    if (c < '0' || c > '9' || number > 65535) return {};
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 65535) return {};
  // Writing the number back drops leading zeros, so "map:0080" gives "map:80".
  return {parts->host + ":" + std::to_string(number)};
}

}  // namespace folvaren
