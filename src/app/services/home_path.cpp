#include "app/services/home_path.h"

#include <algorithm>

namespace folvaren {

bool is_below_folder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (!path.is_absolute() || folder.empty()) return false;
  std::error_code ec;
  auto resolved = std::filesystem::weakly_canonical(path, ec);
  if (ec) return false;
  auto base = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  auto [base_end, path_it] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
  if (base_end != base.end()) return false;
  // Strictly below: at least one more part after the folder, and not an empty one.
  return path_it != resolved.end() && !path_it->empty();
}

}  // namespace folvaren
