#pragma once
// This machine's own host name, for the start-up policy.
#include <string>

#include "base/outcome.h"

namespace folvaren {

// The host name without its domain, lower-cased. Fails with "Failed to get
// hostname: " and the I/O failure text, or "Hostname contains invalid UTF-8".
Outcome<std::string> machine_host_name();

// The name without its domain, lower-cased; the same failure for bytes that
// are not UTF-8.
Outcome<std::string> normalise_machine_name(std::string raw);

}  // namespace folvaren
