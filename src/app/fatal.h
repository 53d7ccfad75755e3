#pragma once
// Fatal start-up failures: one line on standard error, exit code 101.
#include <string>
#include <string_view>

namespace folvaren {

inline constexpr int kFatalExitCode = 101;

[[noreturn]] void fatal_exit(std::string_view line);

// The line written when the set-up step fails.
std::string setup_failure_line(std::string_view failure_text);

}  // namespace folvaren
