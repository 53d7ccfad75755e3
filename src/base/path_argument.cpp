/*
 * Answers a path with an embedded NUL with the EINVAL failure text.
 */
#include "base/path_argument.h"

#include <cerrno>

#include "base/io_error.h"

namespace folvaren {

std::optional<std::string> refuse_nul_path(const std::string& path) {
  if (path.find('\0') != std::string::npos) return io_error_text(EINVAL);
  return std::nullopt;
}

}  // namespace folvaren
