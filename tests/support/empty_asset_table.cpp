// The unit tests link no web interface: their asset table is empty. The table
// the application carries is tested by folvaren_compiled_tests.
#include "app/assets/asset_table.h"

namespace folvaren {

std::span<const EmbeddedAsset> embedded_assets() { return {}; }

}  // namespace folvaren
