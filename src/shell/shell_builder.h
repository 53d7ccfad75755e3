#pragma once
// How start-up configures and runs the window shell: services, the command
// handler, the set-up step, then the event loop.
#include <functional>
#include <string>

#include "app/app_context.h"
#include "base/outcome.h"
#include "bridge/command_call.h"
#include "shell/running_app.h"

namespace folvaren {

struct DialogServiceSettings {
  // Replace window.alert with a native message box and window.confirm with a
  // native confirmation answered asynchronously.
  bool replace_page_dialogs = true;
};

struct OpenerServiceSettings {
  // Open qualifying link clicks with the system's default program.
  bool handle_link_clicks = true;
};

struct ProcessServiceSettings {};

struct StoreServiceSettings {};

struct WindowStateServiceSettings {
  bool size = true;
  bool position = true;
  bool maximized = true;
  bool visible = true;
  bool decorations = true;
  bool fullscreen = true;
  std::string file_name = ".window-state.json";
};

using ServiceSettings = std::variant<DialogServiceSettings, OpenerServiceSettings, ProcessServiceSettings,
                                     StoreServiceSettings, WindowStateServiceSettings>;

using SetupStep = std::function<Outcome<Nothing>(RunningApp& app)>;

class ShellBuilder {
 public:
  virtual ~ShellBuilder() = default;
  virtual void add_service(ServiceSettings settings) = 0;
  virtual void set_command_handler(CommandHandler handler) = 0;
  virtual void set_setup(SetupStep step) = 0;
  // Creates window "main" from the context, calls the set-up step (a failing
  // step ends the process with code 101), runs the event loop until no window
  // is left. Returns a failure when the shell cannot start.
  virtual Outcome<Nothing> run(AppContext context) = 0;
};

}  // namespace folvaren
