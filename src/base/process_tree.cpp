/*
 * Collects pids by walking /proc from a root. Each thread's children file is read, because a child
 * is listed under the thread that created it, and processes still to be visited wait on a stack.
 */
#include "base/process_tree.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace folvaren {
namespace {

std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> children;
  std::error_code ec;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  // With the error code, a process that has already ended gives an empty range instead of an
  // exception here.
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream in(task.path() / "children");
    pid_t child = 0;
    while (in >> child) children.push_back(child);
  }
  return children;
}

}  // namespace

std::vector<pid_t> descendants_of(pid_t root) {
  std::vector<pid_t> found;
  std::vector<pid_t> pending = children_of(root);
  // A process tree is no cycle, but a pid reused meanwhile could make one.
  while (!pending.empty() && found.size() < 4096) {
    const pid_t pid = pending.back();
    pending.pop_back();
    found.push_back(pid);
    for (pid_t child : children_of(pid)) pending.push_back(child);
  }
  return found;
}

}  // namespace folvaren
