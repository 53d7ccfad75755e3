#pragma once
// Whether a path lies anywhere below a folder (after resolving "." and ".."
// and symbolic links of the parts that exist).
#include <filesystem>

namespace folvaren {

bool is_below_folder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace folvaren
