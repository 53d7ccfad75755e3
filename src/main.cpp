/*
 * Scans the arguments for an exact --automation and passes the result to the factory that builds
 * the GTK shell.
 */
#include <memory>
#include <string_view>

#include "app/startup.h"
#include "shell/gtk/gtk_shell.h"

int main(int argc, char** argv) {
  bool automation = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") automation = true;
  }
  return folvaren::run_application([automation] { return std::make_unique<folvaren::GtkShellBuilder>(automation); });
}
