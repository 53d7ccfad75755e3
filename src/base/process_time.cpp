/*
 * Adds up scheduler times below a root: the tree walk supplies the pids, the comm file filters
 * them by name, and the schedstat of each match gives the two figures.
 */
#include "base/process_time.h"

#include <cstdint>
#include <fstream>
#include <string>

#include "base/process_tree.h"

namespace folvaren {
namespace {

std::string read_first_line(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The process's main thread's schedstat: nanoseconds on a processor, then
// waiting ready to run.
std::optional<ThreadTime> main_thread_time(pid_t pid) {
  const std::string id = std::to_string(pid);
  // The main thread's id equals the process id, hence the same number twice in the path.
  std::ifstream in("/proc/" + id + "/task/" + id + "/schedstat");
  std::int64_t ran = 0;
  std::int64_t waited = 0;
  if (!(in >> ran >> waited)) return std::nullopt;
  return ThreadTime{std::chrono::nanoseconds(ran), std::chrono::nanoseconds(waited)};
}

}  // namespace

std::optional<ThreadTime> descendants_main_thread_time(pid_t root, std::string_view name) {
  std::optional<ThreadTime> total;
  for (const pid_t pid : descendants_of(root)) {
    if (read_first_line("/proc/" + std::to_string(pid) + "/comm") != name) continue;
    const auto time = main_thread_time(pid);
    if (!time) continue;
    // The total starts with the first readable match, which keeps "none" distinct from a sum of
    // zero.
    if (!total) total = ThreadTime{};
    total->ran += time->ran;
    total->waited += time->waited;
  }
  return total;
}

}  // namespace folvaren
