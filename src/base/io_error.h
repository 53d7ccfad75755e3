#pragma once
// The text a failed file-system or system call reports to the web interface:
// the system's message for the error code, then " (os error N)".
#include <string>
#include <system_error>

namespace folvaren {

std::string io_error_text(int error_code);
inline std::string io_error_text(const std::error_code& ec) { return io_error_text(ec.value()); }

// Text reported for file content that is not valid UTF-8.
inline constexpr const char* kInvalidUtf8Text = "stream did not contain valid UTF-8";

}  // namespace folvaren
