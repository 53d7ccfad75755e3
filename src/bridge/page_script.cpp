#include "bridge/page_script.h"

#include <nlohmann/json.hpp>

namespace folvaren {
namespace {

constexpr std::string_view kPlaceholder = "__FOLVAREN_BRIDGE_CONFIG__";

}  // namespace

std::string page_script(const PageScriptSettings& settings) {
  nlohmann::json config = {
      {"token", settings.token},
      {"origin", settings.origin},
      {"replaceDialogs", settings.replace_dialogs},
      {"openLinks", settings.open_links},
  };
  std::string script(page_script_template());
  auto at = script.find(kPlaceholder);
  if (at != std::string::npos) script.replace(at, kPlaceholder.size(), config.dump());
  return script;
}

std::string event_dispatch_script(const std::string& event, const std::string& payload_json) {
  return "window.__FOLVAREN_DISPATCH__&&window.__FOLVAREN_DISPATCH__(" + nlohmann::json(event).dump() + "," +
         payload_json + ");";
}

}  // namespace folvaren
