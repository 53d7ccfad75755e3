/*
 * Reads regular files under a size limit and deals with text that may not be UTF-8.
 * read_file_pieces does the reading; read_whole_file gathers its pieces into a string, and
 * read_utf8_file adds a check of the encoding. Validation and path display share one decoder step,
 * utf8_sequence_length. The reading functions work on one open descriptor, so the kind and size
 * they check belong to the file they read.
 */
#include "base/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/io_error.h"

namespace folvaren {
namespace {

// Length of the well-formed UTF-8 sequence at the start of the bytes, or 0.
size_t utf8_sequence_length(std::string_view s) {
  // The caller must pass at least one byte, as byte(0) is read unchecked; continuation() does its
  // own bounds check, so a sequence cut off by the end gives 0.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto continuation = [&](size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return 1;
  // C0 and C1 could only begin overlong forms of ASCII, so two-byte sequences start at C2.
  if (b0 >= 0xC2 && b0 <= 0xDF) return continuation(1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (!continuation(1) || !continuation(2)) return 0;
    if (b0 == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
    if (b0 == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
    if (b0 == 0xF0 && byte(1) < 0x90) return 0;   // overlong
    if (b0 == 0xF4 && byte(1) >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  // Reached by a stray continuation byte (80 to BF), by C0 and C1, and by F5 to FF.
  return 0;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t n = utf8_sequence_length(bytes);
    if (n == 0) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

std::string displayed_path(const std::filesystem::path& path) {
  std::string_view bytes = path.native();
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const size_t n = utf8_sequence_length(bytes);
    if (n == 0) {
      text += "\xEF\xBF\xBD";
      // Skips a single byte, so each undecodable byte gets its own mark: a lone E2 82, the start
      // of a three-byte sequence, shows as two.
      bytes.remove_prefix(1);
    } else {
      text.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
    }
  }
  return text;
}

// False also when the file is there but a folder on the way may not be searched, and for a link
// whose target is missing.
bool path_exists(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

int open_regular_file(const std::filesystem::path& path, std::string& failure) {
  // Opening a FIFO or a device may wait for ever; O_NONBLOCK makes the open
  // return at once, and the file's kind is checked on what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    failure = io_error_text(errno);
    return -1;
  }
  // Examining the descriptor rather than the path rules out a swap of the file between check and
  // use.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    failure = io_error_text(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    failure = not_regular_file_text(info.st_mode);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Takes the st_mode of a stat result, of which only the file type matters.
std::string not_regular_file_text(unsigned mode) {
  if (S_ISDIR(mode)) return io_error_text(EISDIR);
  const char* kind = S_ISFIFO(mode)   ? "a named pipe"
                     : S_ISCHR(mode)  ? "a character device"
                     : S_ISBLK(mode)  ? "a block device"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "a special file";
  return std::string("Not a regular file: the path names ") + kind;
}

std::string too_large_text(std::uint64_t size, std::uint64_t limit) {
  return "File too large: " + std::to_string(size) + " bytes, the limit is " + std::to_string(limit) + " bytes";
}

Outcome<Nothing> read_file_pieces(const std::filesystem::path& path, std::uint64_t max_bytes,
                                  const std::function<void(std::uint64_t size)>& begin,
                                  const std::function<void(std::string_view piece)>& take, ByteRange range) {
  std::string failure;
  const int fd = open_regular_file(path, failure);
  if (fd < 0) return Failure{failure};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return Failure{io_error_text(error)};
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // The limit applies to the whole file even when only a small range is wanted.
  if (size > max_bytes) {
    ::close(fd);
    return Failure{too_large_text(size, max_bytes)};
  }
  // An offset past the end becomes the end, which also keeps size - start from wrapping. For a
  // 100-byte file, offset 80 with length 50 announces 20 bytes, and offset 150 announces 0.
  const std::uint64_t start = std::min(range.offset, size);
  begin(std::min(range.length, size - start));
  if (start > 0 && ::lseek(fd, static_cast<off_t>(start), SEEK_SET) < 0) {
    const int error = errno;
    ::close(fd);
    return Failure{io_error_text(error)};
  }
  std::uint64_t read_so_far = start;
  // Counts down the requested length, not the announced one. A file that grows, or one that
  // reports size 0 yet has content, as many under /proc do, is still read on, so `take` may
  // receive more than `begin` was told.
  std::uint64_t left = range.length;
  char buffer[65536];
  while (left > 0) {
    const ssize_t got = ::read(fd, buffer, static_cast<size_t>(std::min<std::uint64_t>(sizeof buffer, left)));
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Failure{io_error_text(error)};
    }
    if (got == 0) break;
    read_so_far += static_cast<std::uint64_t>(got);
    left -= static_cast<std::uint64_t>(got);
    // read_so_far started at the range's offset, so it is a position in the file and comparable
    // with the limit. The piece that crosses the limit is not handed on, but earlier ones already
    // were; a caller has to discard them on failure.
    if (read_so_far > max_bytes) {
      ::close(fd);
      return Failure{too_large_text(read_so_far, max_bytes)};
    }
    take(std::string_view(buffer, static_cast<size_t>(got)));
  }
  ::close(fd);
  return Nothing{};
}

// The announced size only serves to reserve memory; the string grows if more arrives. A failure
// part-way drops what was gathered.
Outcome<std::string> read_whole_file(const std::filesystem::path& path, std::uint64_t max_bytes) {
  std::string data;
  auto read = read_file_pieces(
      path, max_bytes, [&](std::uint64_t size) { data.reserve(static_cast<size_t>(size)); },
      [&](std::string_view piece) { data.append(piece); });
  if (!read) return Failure{read.error()};
  return data;
}

Outcome<std::string> read_utf8_file(const std::filesystem::path& path, std::uint64_t max_bytes) {
  auto data = read_whole_file(path, max_bytes);
  // A failed read passes through unchanged; only content that was read is checked.
  if (data && !is_valid_utf8(data.value())) return Failure{kInvalidUtf8Text};
  return data;
}

}  // namespace folvaren
