#include "base/process_time.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/process_tree.h"

namespace folvaren {
namespace {

std::string read_first_line(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The user and system time of the process's main thread, in clock ticks:
// the 14th and 15th fields of its stat line, counted after the name, which
// is in parentheses and may hold spaces and parentheses of its own.
std::optional<std::uint64_t> main_thread_ticks(pid_t pid) {
  const std::string id = std::to_string(pid);
  const std::string line = read_first_line("/proc/" + id + "/task/" + id + "/stat");
  const auto name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(name_end + 1));
  std::string field;
  std::uint64_t user = 0;
  std::uint64_t system = 0;
  // Field 3 (the state) comes first after the name.
  for (int number = 3; number <= 13; ++number) {
    if (!(fields >> field)) return std::nullopt;
  }
  if (!(fields >> user >> system)) return std::nullopt;
  return user + system;
}

}  // namespace

std::optional<std::chrono::nanoseconds> descendants_main_thread_time(pid_t root, std::string_view name) {
  const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
  if (ticks_per_second <= 0) return std::nullopt;
  std::optional<std::uint64_t> ticks;
  for (const pid_t pid : descendants_of(root)) {
    if (read_first_line("/proc/" + std::to_string(pid) + "/comm") != name) continue;
    if (const auto ran = main_thread_ticks(pid)) ticks = ticks.value_or(0) + *ran;
  }
  if (!ticks) return std::nullopt;
  return std::chrono::nanoseconds(static_cast<std::int64_t>(*ticks * (1000000000ULL / ticks_per_second)));
}

}  // namespace folvaren
