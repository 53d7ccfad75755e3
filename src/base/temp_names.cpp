/*
 * Builds, recognizes and cleans up the hidden temporary names that belong to one target. The stem
 * limit, the name builder and the matcher rest on the same layout, so a change to it must reach
 * all three. The cleanup matches by name first and then lets the file lock decide whether a writer
 * still owns the file.
 */
#include "base/temp_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace folvaren {
namespace {

constexpr std::size_t kSuffixBytes = 10;
constexpr std::string_view kExtension = ".tmp";
// "." + stem + "." + suffix + ".tmp"
constexpr std::size_t kFixedBytes = 1 + 1 + kSuffixBytes + 4;
// 255 - 16 = 239 bytes: a stem of that length gives a temporary name of exactly 255.
constexpr std::size_t kMaxStemBytes = kMaxFileNameBytes - kFixedBytes;
// "~" and eight hexadecimal digits
constexpr std::size_t kHashBytes = 9;

std::uint32_t fnv1a(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

bool is_suffix_char(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string temp_stem(std::string_view target_name) {
  if (target_name.size() <= kMaxStemBytes) return std::string(target_name);
  // 239 - 9 = 230: a 300-byte name keeps at most its first 230 bytes, and the hash of the whole
  // name tells apart long names that begin alike.
  std::size_t cut = kMaxStemBytes - kHashBytes;
  // Never split a UTF-8 sequence: back off over continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(target_name[cut]) & 0xC0) == 0x80) --cut;
  char hash[16];
  std::snprintf(hash, sizeof hash, "~%08x", fnv1a(target_name));
  return std::string(target_name.substr(0, cut)) + hash;
}

std::string temp_name(std::string_view stem, std::string_view suffix) {
  return "." + std::string(stem) + "." + std::string(suffix) + std::string(kExtension);
}

bool is_temp_name(std::string_view entry, std::string_view stem) {
  // The exact length is checked first, which keeps the indexes and substr calls below in range.
  if (entry.size() != stem.size() + kFixedBytes) return false;
  if (entry[0] != '.' || entry.substr(1, stem.size()) != stem || entry[1 + stem.size()] != '.') return false;
  const std::string_view suffix = entry.substr(2 + stem.size(), kSuffixBytes);
  for (char c : suffix) {
    if (!is_suffix_char(c)) return false;
  }
  return entry.substr(entry.size() - kExtension.size()) == kExtension;
}

int remove_stale_temps(const std::filesystem::path& folder, std::string_view stem) {
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return 0;
  // On success the stream owns folder_fd, and closedir closes it.
  DIR* listing = ::fdopendir(folder_fd);
  if (listing == nullptr) {
    ::close(folder_fd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (!is_temp_name(entry->d_name, stem)) continue;
    // O_NONBLOCK keeps a FIFO of that name from holding up the open, and O_NOFOLLOW refuses a
    // symbolic link.
    const int fd = ::openat(folder_fd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // A write in progress holds its lock; only an unheld file is left over.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The lock is held across the unlink, so create_temp_file, if it was waiting for it, then
      // sees a link count of 0 and takes a new name.
      if (::unlinkat(folder_fd, entry->d_name, 0) == 0) ++removed;
    }
    ::close(fd);
  }
  ::closedir(listing);
  return removed;
}

}  // namespace folvaren
