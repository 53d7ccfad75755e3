#include "commands/publish.h"

namespace folvaren {

Outcome<std::string> publish(const std::string&, const std::string&) {
  return Failure{"not available in this build"};
}

}  // namespace folvaren
