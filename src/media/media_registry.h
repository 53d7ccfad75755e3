#pragma once
// The media files the editor registered for the page it shows, each under a
// random token: the media server serves a file only by its token, so an
// address can neither be guessed nor made from a path. Registering a path
// again gives the same token (the preview's addresses stay the same through
// re-renders); clear() forgets them all when another page comes.
#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/outcome.h"

namespace folvaren {

// The media type of a media file by its extension, written as the editor's
// forms write it (jpg, png, webp, mp4, ogg, ogv, webm); any other extension,
// or one in capitals, is "application/octet-stream".
std::string_view media_type_of_path(std::string_view path);

class MediaRegistry {
 public:
  // Files above `file_limit` bytes are refused, at registration and later.
  explicit MediaRegistry(std::uint64_t file_limit) : file_limit_(file_limit) {}

  struct Registered {
    std::string token;
    std::uint64_t size = 0;
  };

  // Registers the regular file at `path` (symbolic links followed). Fails
  // with the I/O failure text, not_regular_file_text, or too_large_text for a
  // file above the limit.
  Outcome<Registered> add(const std::string& path);

  // Forgets every registration: their addresses answer nothing from now on.
  void clear();

  // A registered file opened for serving, or the reason there is none.
  struct Opened {
    int fd = -1;  // the caller closes it
    std::uint64_t size = 0;
    std::string media_type;
  };
  // Opens the file of `token` as it is now: only while it is still the file
  // registered (the same file on the same device: a file put in its place
  // since, or a link that now leads elsewhere, is not served) and within
  // the limit. Safe on any thread.
  Outcome<Opened> open(std::string_view token) const;

  std::size_t size() const;

 private:
  struct Entry {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
  };

  std::uint64_t file_limit_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> by_token_;
  std::unordered_map<std::string, std::string> token_of_path_;
};

}  // namespace folvaren
