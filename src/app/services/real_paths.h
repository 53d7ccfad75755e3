#pragma once
// Where paths really lead: the editor asks before it trusts a page file's
// media paths, since a path inside the page's folder may be a symbolic link
// to a file anywhere else.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/outcome.h"

namespace folvaren {

// The path with every symbolic link followed and every "." and ".." step
// resolved, as the file system stands now. Nothing for a path that is not
// absolute, holds NUL, names nothing (a missing file, a link to one, a loop)
// or cannot be examined, and for a real path that is not UTF-8 text.
std::optional<std::string> real_path_of(const std::string& path);

// The service's answer for its arguments {paths: [text, ...]}: a list of the
// same length holding each path's real path, or null where there is none (an
// element that is not text included). Fails when `paths` is not a list.
Outcome<nlohmann::json> real_paths_answer(const nlohmann::json& args);

}  // namespace folvaren
