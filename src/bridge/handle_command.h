#pragma once
// The command handler: the 23 commands the web interface may call, their
// argument decoding, the bodies they call and how answers are encoded.
#include <span>
#include <string_view>

#include "bridge/command_call.h"

namespace folvaren {

// Handles `call` and returns true when its name is one of the commands
// (exact, case-sensitive match); otherwise returns false and leaves the call
// unsettled. Synchronous commands are settled before it returns; the async one
// is settled later from a worker thread.
bool handle_command(CommandCall& call);

// The command names, in table order.
std::span<const std::string_view> command_names();

}  // namespace folvaren
