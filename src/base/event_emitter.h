#pragma once
// Sends a named event with a JSON payload to the web interface. The window
// shell's implementation may be called from any thread; it delivers on the
// main thread.
#include <nlohmann/json.hpp>
#include <string>

namespace folvaren {

class EventEmitter {
 public:
  virtual ~EventEmitter() = default;
  virtual void emit(const std::string& event, const nlohmann::json& payload) = 0;
};

}  // namespace folvaren
