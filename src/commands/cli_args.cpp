/*
 * Cuts the raw command line at its NULs. The first piece is dropped by position, whatever it
 * holds, and shell switches by exact match.
 */
#include "commands/cli_args.h"

#include "base/file_text.h"

namespace folvaren {
namespace {

// Switches our window shell reads itself; never page paths.
bool is_shell_switch(std::string_view argument) { return argument == "--automation"; }

}  // namespace

std::vector<std::string> cli_args_from(std::string_view command_line) {
  std::vector<std::string> arguments;
  size_t start = 0;
  bool program_path = true;
  while (start < command_line.size()) {
    size_t end = command_line.find('\0', start);
    if (end == std::string_view::npos) end = command_line.size();
    const std::string_view argument = command_line.substr(start, end - start);
    // Stepping over the NUL means a final terminator adds no empty argument:
    // "app\0--automation\0a.html\0" gives just "a.html".
    start = end + 1;
    if (program_path) {
      program_path = false;
    } else if (!is_shell_switch(argument)) {
      arguments.push_back(displayed_path(std::string(argument)));
    }
  }
  return arguments;
}

}  // namespace folvaren
