/*
 * Formats a system error code, for example 2 as "No such file or directory (os error 2)", trimming
 * trailing white space.
 */
#include "base/io_error.h"

#include <cctype>

namespace folvaren {

std::string io_error_text(int error_code) {
  std::string message = std::system_category().message(error_code);
  while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
  return message + " (os error " + std::to_string(error_code) + ")";
}

}  // namespace folvaren
