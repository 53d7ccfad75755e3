#pragma once
// Our window shell on GTK 3 and WebKitGTK: one window "main" holding a web
// view that shows the compiled-in web interface.
#include <vector>

#include "shell/shell_builder.h"

namespace folvaren {

class GtkShellBuilder : public ShellBuilder {
 public:
  // With `automation`, the web view accepts a WebDriver session (tests).
  explicit GtkShellBuilder(bool automation) : automation_(automation) {}

  void add_service(ServiceSettings settings) override { services_.push_back(std::move(settings)); }
  void set_command_handler(CommandHandler handler) override { handler_ = handler; }
  void set_setup(SetupStep step) override { setup_ = std::move(step); }
  Outcome<Nothing> run(AppContext context) override;

 private:
  bool automation_;
  std::vector<ServiceSettings> services_;
  CommandHandler handler_ = nullptr;
  SetupStep setup_;
};

}  // namespace folvaren
