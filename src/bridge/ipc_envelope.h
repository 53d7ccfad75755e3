#pragma once
// The messages between the page-side bridge and the native side.
//
// Page to native, one JSON text:
//   {"token": T, "cmd": NAME, "args": {...}}        named arguments
//   {"token": T, "cmd": NAME, "bytes": "<base64>"}  a raw bytes payload
// T is the per-launch token the user script holds; a message without it is
// refused before its command is looked at.
//
// Native to page, the reply the page's promise settles with:
//   {"ok": true, "value": V} or {"ok": false, "error": E}
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/outcome.h"
#include "bridge/command_call.h"

namespace folvaren {

struct IpcRequest {
  std::string command;
  CommandArgs args;
};

inline constexpr const char* kRefusedMessageText = "IPC message refused";

// A random token of 32 hexadecimal digits from the system's random source.
std::string make_session_token();

// The request, or a failure for a message that is malformed or does not carry
// `token`.
Outcome<IpcRequest> parse_ipc_message(std::string_view text, std::string_view token);

// Reply envelopes as JSON text. Text that is not valid UTF-8 is replaced
// rather than rejected. The value is taken, not copied: an answer may be a
// medium of many megabytes.
std::string ipc_reply_text(bool ok, nlohmann::json value);

// Standard Base64 without line breaks; nothing when `text` is not Base64.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace folvaren
