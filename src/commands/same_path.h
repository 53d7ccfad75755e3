#pragma once
// Lexical path identity used to skip copying a file onto itself.
#include <string_view>

namespace folvaren {

// True when both paths have the same root and the same names: a run of '/'
// counts as one, a trailing '/' is ignored, "." is ignored except as the first
// name of a relative path, and ".." is compared as a name. Nothing is looked
// up on disk.
bool same_path(std::string_view a, std::string_view b);

}  // namespace folvaren
