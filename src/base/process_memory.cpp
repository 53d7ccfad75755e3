/*
 * Sums the resident pages of the processes below a root, reading one statm file per process.
 */
#include "base/process_memory.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "base/process_tree.h"

namespace folvaren {
namespace {

std::uint64_t resident_bytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/statm");
  std::uint64_t size = 0;
  std::uint64_t resident = 0;
  if (!(in >> size >> resident)) return 0;
  // statm counts pages: 100 resident pages of 4096 bytes give 409600.
  return resident * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

std::uint64_t descendants_resident_bytes(pid_t root) {
  std::uint64_t total = 0;
  for (const pid_t pid : descendants_of(root)) total += resident_bytes(pid);
  return total;
}

}  // namespace folvaren
