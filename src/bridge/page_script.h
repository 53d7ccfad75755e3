#pragma once
// The page-side bridge: a script the shell injects at document start into the
// top frame of the application's own origin. It defines the frozen
// window.__FOLVAREN_IPC__ and holds the per-launch token in a closure.
#include <string>
#include <string_view>

namespace folvaren {

struct PageScriptSettings {
  std::string token;
  std::string origin;           // the only origin the script arms itself in
  bool replace_dialogs = true;  // window.alert / window.confirm
  bool open_links = true;       // the link-click rule of the opener
};

// The script source as compiled in, with its configuration placeholder.
std::string_view page_script_template();

// The script ready to inject.
std::string page_script(const PageScriptSettings& settings);

// The JavaScript that delivers one event to the page's listeners.
std::string event_dispatch_script(const std::string& event, const std::string& payload_json);

}  // namespace folvaren
