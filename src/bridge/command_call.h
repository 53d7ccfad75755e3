#pragma once
// One call from the web interface, as the shell hands it to the command
// handler: the name, the arguments, the calling application and a responder
// that settles the caller's promise exactly once.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "shell/running_app.h"

namespace folvaren {

// A call that carried raw bytes instead of a JSON object of arguments.
struct BytesPayload {
  std::vector<std::uint8_t> bytes;
};

using CommandArgs = std::variant<nlohmann::json, BytesPayload>;

// Settles a call. Implementations may be called from any thread; the shell's
// one delivers the answer on the main thread. Only the first settlement counts.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void resolve(nlohmann::json value) = 0;
  virtual void reject(nlohmann::json value) = 0;
};

struct CommandCall {
  std::string name;
  CommandArgs args;
  RunningApp& app;
  std::shared_ptr<Responder> responder;
};

// The text the shell rejects an unhandled name with.
inline std::string command_not_found_text(const std::string& name) { return "Command " + name + " not found"; }

// The command handler's type: a plain function, capturing nothing. Returns
// false (and leaves the call unsettled) when the name is not one it handles.
using CommandHandler = bool (*)(CommandCall& call);

}  // namespace folvaren
