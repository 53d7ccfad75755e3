#pragma once
// The page-side bridge: two scripts the shell injects at document start into
// the top frame of the application's own origin. The page script defines the
// frozen window.__FOLVAREN_IPC__ in the page's own world; the relay runs in a
// script world of its own, the only world where the native message handler
// exists, and holds the per-launch token. The two meet through call and reply
// events on the top frame's document.
#include <string>
#include <string_view>

namespace folvaren {

// The script world that alone holds the native message handler.
inline constexpr const char* kBridgeWorld = "folvaren-bridge";

struct PageScriptSettings {
  std::string token;
  std::string origin;           // the only origin the scripts arm themselves in
  bool replace_dialogs = true;  // window.alert / window.confirm
  bool open_links = true;       // the link-click rule of the opener
};

// The script sources as compiled in, with their configuration placeholders.
std::string_view page_script_template();
std::string_view relay_script_template();

// The scripts ready to inject: the page script (the page's world) and the
// relay (kBridgeWorld).
std::string page_script(const PageScriptSettings& settings);
std::string relay_script(const PageScriptSettings& settings);

// The JavaScript that delivers one event to the page's listeners.
std::string event_dispatch_script(const std::string& event, const std::string& payload_json);

}  // namespace folvaren
