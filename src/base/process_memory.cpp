#include "base/process_memory.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace folvaren {
namespace {

std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> children;
  std::error_code ec;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream in(task.path() / "children");
    pid_t child = 0;
    while (in >> child) children.push_back(child);
  }
  return children;
}

std::uint64_t resident_bytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/statm");
  std::uint64_t size = 0;
  std::uint64_t resident = 0;
  if (!(in >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

std::uint64_t descendants_resident_bytes(pid_t root) {
  std::uint64_t total = 0;
  std::vector<pid_t> pending = children_of(root);
  // A process tree is no cycle, but a pid reused meanwhile could make one.
  for (std::size_t seen = 0; !pending.empty() && seen < 4096; ++seen) {
    const pid_t pid = pending.back();
    pending.pop_back();
    total += resident_bytes(pid);
    for (pid_t child : children_of(pid)) pending.push_back(child);
  }
  return total;
}

}  // namespace folvaren
