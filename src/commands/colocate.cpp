/*
 * Decodes transfers from JSON and copies each source to its destination unless that is already
 * current. Decoding throws on a wrong form, whereas a failed copy only adds a warning, so one bad
 * transfer does not stop those after it. The order in colocate_one matters: paths are checked for
 * NUL before any system call, and the folder is created only once a copy is known to be needed.
 */
#include "commands/colocate.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "base/file_text.h"
#include "base/file_time.h"
#include "base/io_error.h"
#include "base/path_argument.h"
#include "commands/file_copy.h"
#include "commands/same_path.h"

namespace folvaren {
namespace {

using nlohmann::json;

// Uses the library's own exception type, so callers catch these failures together with those of
// the JSON reader.
[[noreturn]] void reject(const std::string& message, const json& j) {
  throw json::type_error::create(302, message, &j);
}

std::string string_member(const json& value, const json& context) {
  if (!value.is_string()) reject(std::string("type must be string, but is ") + value.type_name(), context);
  return value.get<std::string>();
}

const json& required(const json& object, const char* field) {
  auto it = object.find(field);
  if (it == object.end()) reject(std::string("missing field `") + field + "`", object);
  return *it;
}

// The folder part of a destination: the path without its last component.
std::string folder_part(const std::string& path) {
  // Trailing slashes are skipped first: "/a/b/" gives "/a", "/a" gives "/", and a bare "a" gives
  // an empty text, meaning the working directory.
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  size_t slash = path.rfind('/', end - 1);
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The destination already holds this version of the source: a regular file
// (not a link to one) of the same size, and not older (whole seconds, as the
// editor compares file times).
bool destination_is_current(const struct stat& source, const std::string& to) {
  struct stat destination {};
  // lstat does not follow links, so a link at the destination counts as not current and gets
  // replaced by a real copy.
  if (::lstat(to.c_str(), &destination) != 0 || !S_ISREG(destination.st_mode)) return false;
  // With equal sizes, a source time of 100.9 s and a destination time of 100.2 s both count as
  // 100, so no copy is made.
  return destination.st_size == source.st_size && file_time_from(destination) >= file_time_from(source);
}

void colocate_one(const Transfer& transfer, std::vector<std::string>& warnings) {
  // A file that is its own destination is skipped without a warning.
  if (same_path(transfer.from, transfer.to)) return;
  const std::string shown_from = displayed_path(transfer.from);
  auto refused = refuse_nul_path(transfer.from);
  if (!refused) refused = refuse_nul_path(transfer.to);
  if (refused) {
    warnings.push_back("Failed to copy file '" + shown_from + "': " + *refused);
    return;
  }
  struct stat source {};
  if (::stat(transfer.from.c_str(), &source) != 0) {
    warnings.push_back("Source file does not exist: '" + shown_from + "'");
    return;
  }
  if (destination_is_current(source, transfer.to)) return;

  const std::string folder = folder_part(transfer.to);
  struct stat folder_info {};
  // An empty folder needs no creating. An existing one is left alone, and missing parents are
  // created along with it.
  if (!folder.empty() && ::stat(folder.c_str(), &folder_info) != 0) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      warnings.push_back("Failed to create directory '" + displayed_path(folder) + "': " + io_error_text(error));
      return;
    }
  }
  if (auto error = copy_file_with_times(transfer.from, transfer.to)) {
    warnings.push_back("Failed to copy file '" + shown_from + "': " + *error);
  }
}

}  // namespace

nlohmann::json ColocateResult::to_json() const { return json{{"warnings", warnings}}; }

// Accepts an object with both fields, where extra fields are ignored, or an array of exactly two
// texts in the order from, to. On a throw, t may already hold the new from.
void from_json(const nlohmann::json& j, Transfer& t) {
  if (j.is_object()) {
    t.from = string_member(required(j, "from"), j);
    t.to = string_member(required(j, "to"), j);
  } else if (j.is_array()) {
    if (j.size() < 2)
      reject("invalid length " + std::to_string(j.size()) + ", expected struct Transfer with 2 elements", j);
    if (j.size() > 2) reject("invalid length " + std::to_string(j.size()) + ", expected fewer elements in array", j);
    t.from = string_member(j[0], j);
    t.to = string_member(j[1], j);
  } else {
    reject(std::string("invalid type: ") + j.type_name() + ", expected struct Transfer", j);
  }
}

ColocateResult colocate_media(const std::vector<Transfer>& transfers) {
  ColocateResult result;
  for (const auto& transfer : transfers) colocate_one(transfer, result.warnings);
  return result;
}

}  // namespace folvaren
