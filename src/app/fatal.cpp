#include "app/fatal.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace folvaren {

void fatal_exit(std::string_view line) {
  std::string text(line);
  text += '\n';
  std::fflush(stdout);
  std::fflush(stderr);
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // No atexit handlers: the web view's processes and threads may be mid-way.
  ::_exit(kFatalExitCode);
}

std::string setup_failure_line(std::string_view failure_text) {
  return "Failed to setup app: error encountered during setup hook: " + std::string(failure_text);
}

}  // namespace folvaren
