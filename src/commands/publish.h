#pragma once
// Writes a published page after a minifying re-serialisation.
#include <string>

#include "base/outcome.h"

namespace folvaren {

Outcome<std::string> publish(const std::string& data, const std::string& file_path);

}  // namespace folvaren
