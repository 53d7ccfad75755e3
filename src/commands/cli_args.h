#pragma once
// The process's command-line arguments as the web interface receives them.
#include <string>
#include <string_view>
#include <vector>

namespace folvaren {

// Splits a NUL-separated command line (as in /proc/self/cmdline), drops the
// program path and our shell's own switches, and makes each argument valid
// UTF-8 (invalid parts become U+FFFD).
std::vector<std::string> cli_args_from(std::string_view command_line);

}  // namespace folvaren
