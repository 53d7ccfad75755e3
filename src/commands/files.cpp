/*
 * Carries out the file commands: reading, saving, removing, listing and dating files, and fetching
 * the process's arguments. Paths are checked for NUL before they reach the file system. Reading
 * and saving report failures to the caller, while removing and dating many files carry on past a
 * bad path.
 */
#include "commands/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

#include "base/atomic_write.h"
#include "base/file_text.h"
#include "base/file_time.h"
#include "base/io_error.h"
#include "base/log.h"
#include "base/path_argument.h"
#include "commands/base64.h"
#include "commands/cli_args.h"

namespace folvaren {
namespace {

// stat follows links, so a link to a regular file counts as one, and a dangling link does not.
bool is_regular_file(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

Outcome<std::string> open_file(const std::string& file_path, std::uint64_t max_bytes) {
  if (auto refused = refuse_nul_path(file_path)) return Failure{*refused};
  return read_utf8_file(file_path, max_bytes);
}

// Encoded as it is read: only the text is held, never the bytes as well.
Outcome<std::string> open_file_b64(const std::string& file_path, std::uint64_t max_bytes, ByteRange range) {
  if (auto refused = refuse_nul_path(file_path)) return Failure{*refused};
  Base64Writer writer;
  // The first callback learns the size and replaces the writer with one that has room for that
  // much text, so it must run before any piece is added. If reading fails midway, the partial text
  // is discarded.
  auto read = read_file_pieces(
      file_path, max_bytes, [&](std::uint64_t size) { writer = Base64Writer(static_cast<std::size_t>(size)); },
      [&](std::string_view piece) { writer.add(piece); }, range);
  if (!read) return Failure{read.error()};
  return std::move(writer).finish();
}

Outcome<std::string> save_def(const std::string& data, const std::string& file_path) {
  if (auto refused = refuse_nul_path(file_path)) return Failure{*refused};
  if (auto error = write_file_atomically(file_path, data)) return Failure{*error};
  return std::string("File saved successfully");
}

std::uint64_t remove_files(const std::vector<std::string>& file_paths) {
  std::uint64_t removed = 0;
  for (const auto& path : file_paths) {
    struct stat info {};
    // Missing files, folders and refused paths are skipped silently and not counted; only a failed
    // unlink is logged.
    if (refuse_nul_path(path) || !is_regular_file(path, info)) continue;
    // unlink removes the name itself: for a link, the link goes and its target stays.
    if (::unlink(path.c_str()) == 0) {
      ++removed;
    } else {
      log_error("Warning: Failed to remove file " + path + ": " + io_error_text(errno));
    }
  }
  return removed;
}

Outcome<TimeMap> list_directory(const std::string& path) {
  static const std::string kReadFailure = "Failed to read directory: ";
  if (auto refused = refuse_nul_path(path)) return Failure{kReadFailure + *refused};
  struct stat folder_info {};
  // A folder that cannot be examined, such as a missing one, gives an empty map rather than a
  // failure.
  if (::stat(path.c_str(), &folder_info) != 0) return TimeMap{};

  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return Failure{kReadFailure + io_error_text(errno)};

  // Avoids a doubled slash: both "/a" and "/a/" give "/a/" as the prefix.
  const std::string prefix = !path.empty() && path.back() == '/' ? path : path + "/";
  TimeMap times;
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart, so it
    // is cleared before each call.
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      // Saved at once, because closedir may change errno.
      int error = errno;
      ::closedir(folder);
      if (error != 0) return Failure{"Failed to read directory entry: " + io_error_text(error)};
      break;
    }
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string entry_path = prefix + name;
    struct stat info {};
    // Also passes over entries that vanished since they were read.
    if (!is_regular_file(entry_path, info)) continue;
    times[displayed_path(entry_path)] = file_time_from(info);
  }
  return times;
}

TimeMap get_files_mod_time(const std::vector<std::string>& file_paths) {
  TimeMap times;
  // Unreadable files stay in the map with 0, and a path given twice yields one entry.
  for (const auto& path : file_paths) times[path] = file_time_of(path);
  return times;
}

std::vector<std::string> get_cli_args() {
  // If this cannot be opened, the text is empty and so is the argument list.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return cli_args_from(all);
}

}  // namespace folvaren
