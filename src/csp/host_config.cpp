#include "csp/host_config.h"

#include <nlohmann/json.hpp>

#include "base/file_text.h"
#include "base/json_reader.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace folvaren {
namespace {

void remove_all(std::string& text, std::string_view what) {
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

bool is_string_list(const json& value) {
  if (!value.is_array()) return false;
  for (const auto& item : value) {
    if (!item.is_string()) return false;
  }
  return true;
}

std::vector<std::string> to_strings(const json& list) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const auto& item : list) out.push_back(item.get<std::string>());
  return out;
}

}  // namespace

Outcome<fs::path> hosts_config_path(const AppPaths& paths) {
  if (paths.app_data_dir.empty()) return Failure{"Failed to get APPDATA path: environment variable not found"};
  return paths.app_data_dir / "hosts.json";
}

Outcome<std::vector<std::string>> parse_host_config(std::string_view text) {
  int hostnames_members = 0;  // of the top-level object
  const json::parser_callback_t count_members = [&](int depth, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::key && depth == 1 && parsed == "hostnames") ++hostnames_members;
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
    const json& list = document["hostnames"];
    if (!is_string_list(list)) return fail("invalid type: `hostnames` must be a list of strings");
    return to_strings(list);
  }
  if (document.is_array()) {
    if (document.size() != 1) {
      return fail("invalid length " + std::to_string(document.size()) + ", expected an array with one list of strings");
    }
    if (!is_string_list(document[0])) return fail("invalid type: expected a list of strings");
    return to_strings(document[0]);
  }
  return fail(std::string("invalid type: ") + document.type_name() + ", expected an object with `hostnames`");
}

std::string serialise_host_config(const std::vector<std::string>& hostnames) {
  json document = json::object();
  document["hostnames"] = hostnames;
  return document.dump(2, ' ', false, json::error_handler_t::strict);
}

Outcome<std::vector<std::string>> load_csp_hosts(const AppPaths& paths) {
  auto path = hosts_config_path(paths);
  if (!path) return Failure{path.error()};
  if (!path_exists(path.value())) return std::vector<std::string>{};
  auto text = read_utf8_file(path.value());
  if (!text) return Failure{"Failed to read hosts config: " + text.error()};
  auto hosts = parse_host_config(text.value());
  if (!hosts) return Failure{"Failed to parse hosts config: " + hosts.error()};
  return hosts;
}

std::string host_of_address(std::string address) {
  remove_all(address, "http://");
  remove_all(address, "https://");
  address = address.substr(0, address.find('/'));
  return address.substr(0, address.find(':'));
}

}  // namespace folvaren
