/*
 * Writes each message and its line feed to a standard stream in a single call, then flushes so it
 * shows at once.
 */
#include "base/log.h"

#include <cstdio>
#include <string>

namespace folvaren {
namespace {

void write_line(std::FILE* stream, std::string_view text) {
  std::string line(text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

}  // namespace

void log_error(std::string_view text) { write_line(stderr, text); }

void log_note(std::string_view text) { write_line(stdout, text); }

}  // namespace folvaren
