/*
 * Reduces each path to a root flag and a list of names, then compares the two results; the names
 * are views into the caller's text, which must outlive them.
 */
#include "commands/same_path.h"

#include <string>
#include <vector>

namespace folvaren {
namespace {

struct PathParts {
  bool absolute = false;
  std::vector<std::string_view> names;
  bool operator==(const PathParts&) const = default;
};

PathParts parts_of(std::string_view path) {
  PathParts parts;
  parts.absolute = !path.empty() && path.front() == '/';
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    size_t end = path.find('/', i);
    if (end == std::string_view::npos) end = path.size();
    if (end > i) {
      std::string_view name = path.substr(i, end - i);
      // A "." at offset 0 of a relative path is kept, so "./a" differs from "a" while "a/./b"
      // equals "a/b".
      const bool leading_dot = !parts.absolute && parts.names.empty() && i == 0;
      if (name != "." || leading_dot) parts.names.push_back(name);
    }
    i = end;
  }
  return parts;
}

}  // namespace

bool same_path(std::string_view a, std::string_view b) { return parts_of(a) == parts_of(b); }

}  // namespace folvaren
