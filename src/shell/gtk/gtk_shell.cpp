#include "shell/gtk/gtk_shell.h"

#include <gtk/gtk.h>

#include "app/fatal.h"
#include "shell/gtk/gtk_app.h"

namespace folvaren {

Outcome<Nothing> GtkShellBuilder::run(AppContext context) {
  if (!gtk_init_check(nullptr, nullptr)) return Failure{"failed to initialise GTK: cannot open the display"};
  g_set_prgname(context.identity.product_name.c_str());
  g_set_application_name(context.window.title.c_str());

  // Lives until the process ends: command bodies on worker threads may still
  // hold references to it while the process exits.
  auto* app =
      new GtkRunningApp(std::move(context), AppPaths::from_environment(), std::move(services_), handler_, automation_);
  auto created = app->create_main_window();
  if (!created) return created;

  if (setup_) {
    auto ready = setup_(*app);
    if (!ready) fatal_exit(setup_failure_line(ready.error()));
  }
  gtk_main();
  return Nothing{};
}

}  // namespace folvaren
