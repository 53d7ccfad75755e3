/*
 * Hands out random tokens for media files and turns a token back into an open descriptor.
 * Registration opens a file only to check it and note its device and inode, then closes it;
 * opening by token looks up the path, opens it afresh and compares the identity. Both maps are
 * read and changed under one mutex, which keeps each path paired with one token.
 */
#include "media/media_registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "base/file_text.h"
#include "base/io_error.h"
#include "base/path_argument.h"
#include "base/random_token.h"

namespace folvaren {
namespace {

struct Opening {
  int fd = -1;
  struct stat info {};
};

// The regular file at `path`, opened, with what the system says of it.
Outcome<Opening> open_file(const std::string& path) {
  if (auto refused = refuse_nul_path(path)) return Failure{*refused};
  std::string failure;
  Opening opening;
  opening.fd = open_regular_file(path, failure);
  if (opening.fd < 0) return Failure{failure};
  if (::fstat(opening.fd, &opening.info) != 0) {
    // Saved first, because close() may overwrite errno.
    const int error = errno;
    ::close(opening.fd);
    return Failure{io_error_text(error)};
  }
  return opening;
}

}  // namespace

std::string_view media_type_of_path(std::string_view path) {
  // clang-format off
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kTypes{{
      {"jpg", "image/jpeg"}, {"png", "image/png"},  {"webp", "image/webp"}, {"mp4", "video/mp4"},
      {"ogg", "video/ogg"},  {"ogv", "video/ogg"},  {"webm", "video/webm"},
  }};
  // clang-format on
  const auto slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  // Without a dot the whole name counts as the extension: "/a.b/mp4" gives "mp4" and so video/mp4,
  // while "clip.MP4" matches nothing and falls through to the default.
  const std::string_view extension = dot == std::string_view::npos ? name : name.substr(dot + 1);
  for (const auto& [known, type] : kTypes) {
    if (extension == known) return type;
  }
  return "application/octet-stream";
}

Outcome<MediaRegistry::Registered> MediaRegistry::add(const std::string& path) {
  auto opened = open_file(path);
  if (!opened) return Failure{opened.error()};
  const struct stat info = opened.value().info;
  ::close(opened.value().fd);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > file_limit_) return Failure{too_large_text(size, file_limit_)};

  const std::lock_guard lock(mutex_);
  Entry entry{path, info.st_dev, info.st_ino};
  if (auto known = token_of_path_.find(path); known != token_of_path_.end()) {
    // The token stays but the identity is renewed, so addresses already given out serve the file
    // that now stands at this path.
    by_token_[known->second] = std::move(entry);
    return Registered{known->second, size};
  }
  std::string token = random_hex_token(16);
  token_of_path_.emplace(path, token);
  by_token_.emplace(token, std::move(entry));
  return Registered{std::move(token), size};
}

void MediaRegistry::clear() {
  const std::lock_guard lock(mutex_);
  by_token_.clear();
  token_of_path_.clear();
}

std::size_t MediaRegistry::size() const {
  const std::lock_guard lock(mutex_);
  return by_token_.size();
}

Outcome<MediaRegistry::Opened> MediaRegistry::open(std::string_view token) const {
  Entry entry;
  {
    const std::lock_guard lock(mutex_);
    const auto found = by_token_.find(std::string(token));
    if (found == by_token_.end()) return Failure{"not registered"};
    // Copied so that the lock is free during file access, and a clear() meanwhile cannot leave a
    // dangling reference.
    entry = found->second;
  }
  auto opened = open_file(entry.path);
  if (!opened) return Failure{opened.error()};
  const Opening& file = opened.value();
  const auto size = static_cast<std::uint64_t>(file.info.st_size);
  // The identity and size come from fstat on the descriptor that will be served, so replacing the
  // path after this check cannot swap the file.
  const char* refusal = file.info.st_dev != entry.device || file.info.st_ino != entry.inode ? "another file"
                        : size > file_limit_                                                ? "too large"
                                                                                            : nullptr;
  if (refusal != nullptr) {
    ::close(file.fd);
    return Failure{refusal};
  }
  // The descriptor now belongs to the caller.
  return Opened{file.fd, size, std::string(media_type_of_path(entry.path))};
}

}  // namespace folvaren
