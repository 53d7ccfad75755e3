#pragma once
// The program's entry and its set-up step.
#include <functional>
#include <memory>

#include "base/outcome.h"
#include "commands/template_store.h"
#include "shell/running_app.h"
#include "shell/shell_builder.h"
#include "themes/theme_watcher.h"

namespace folvaren {

// What the set-up step calls; tests replace them.
struct SetupSteps {
  std::function<Outcome<Nothing>(const AppPaths&)> install_themes;
  std::function<Outcome<Nothing>(Window&)> fit_window;
  static SetupSteps standard();
};

// Run once by the shell after window "main" exists: installs the themes,
// registers the shared records, attaches the close handler and fits the window
// to its monitor. Fails only when the themes cannot be installed.
Outcome<Nothing> setup_application(RunningApp& app, std::shared_ptr<TemplateSet> templates,
                                   std::shared_ptr<ThemeWatcher> theme_watcher,
                                   const SetupSteps& steps = SetupSteps::standard());

using ShellFactory = std::function<std::unique_ptr<ShellBuilder>()>;

// Builds the application context on its own thread, prepares the shell and
// runs it. Returns the exit code once the event loop has ended (0); every
// failure ends the process with code 101.
int run_application(const ShellFactory& make_shell);

}  // namespace folvaren
