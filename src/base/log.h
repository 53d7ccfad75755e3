#pragma once
// The native side's one way to say something outside the page: each call
// writes one whole line (the text and a line feed) in one write, so lines from
// different threads never interleave. There is no log file.
#include <string_view>

namespace folvaren {

// A failure or warning, on standard error.
void log_error(std::string_view text);

// A note about the program's own work, on standard output.
void log_note(std::string_view text);

}  // namespace folvaren
