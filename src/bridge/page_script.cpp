/*
 * Builds the JavaScript handed to the page: two templates filled with JSON configuration, and a
 * one-line call that delivers an event. Both scripts get the same event names and origin, which is
 * how they find each other.
 */
#include "bridge/page_script.h"

#include <nlohmann/json.hpp>

namespace folvaren {
namespace {

constexpr std::string_view kPagePlaceholder = "__FOLVAREN_BRIDGE_CONFIG__";
constexpr std::string_view kRelayPlaceholder = "__FOLVAREN_RELAY_CONFIG__";
constexpr const char* kCallEvent = "folvaren-bridge-call";
constexpr const char* kReplyEvent = "folvaren-bridge-reply";

// Replaces the first occurrence only; a template without the placeholder comes back unchanged. The
// JSON text stands in the script as a JavaScript literal, quotes included.
std::string with_config(std::string_view source, std::string_view placeholder, const nlohmann::json& config) {
  std::string script(source);
  auto at = script.find(placeholder);
  if (at != std::string::npos) script.replace(at, placeholder.size(), config.dump());
  return script;
}

}  // namespace

std::string page_script(const PageScriptSettings& settings) {
  // The token is left out here because this script runs in the page's own world; only relay_script
  // passes it on.
  return with_config(page_script_template(), kPagePlaceholder,
                     {
                         {"origin", settings.origin},
                         {"replaceDialogs", settings.replace_dialogs},
                         {"openLinks", settings.open_links},
                         {"callEvent", kCallEvent},
                         {"replyEvent", kReplyEvent},
                     });
}

std::string relay_script(const PageScriptSettings& settings) {
  return with_config(relay_script_template(), kRelayPlaceholder,
                     {
                         {"token", settings.token},
                         {"origin", settings.origin},
                         {"callEvent", kCallEvent},
                         {"replyEvent", kReplyEvent},
                     });
}

// The event name is quoted here, but payload_json is inserted as it stands, so it must already be
// JSON text. The && guard makes the call do nothing while the dispatch function is undefined.
std::string event_dispatch_script(const std::string& event, const std::string& payload_json) {
  return "window.__FOLVAREN_DISPATCH__&&window.__FOLVAREN_DISPATCH__(" + nlohmann::json(event).dump() + "," +
         payload_json + ");";
}

}  // namespace folvaren
