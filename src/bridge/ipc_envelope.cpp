/*
 * Turns the page's JSON messages into requests, and results into reply texts. parse_ipc_message
 * checks the shape, then the token, then the command, and last the payload, which goes through
 * decode_base64 when it is raw bytes. Each refusal there carries the same text, so the sender
 * cannot tell which check failed.
 */
#include "bridge/ipc_envelope.h"

#include <cstdint>
#include <fstream>
#include <utility>

#include "base/random_token.h"

namespace folvaren {
namespace {

bool same_token(std::string_view a, std::string_view b) {
  // An empty expected token matches nothing. The loop below runs to the end even after a mismatch,
  // so its duration does not show where the texts differ.
  if (a.size() != b.size() || b.empty()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string make_session_token() { return random_hex_token(16); }

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  while (!text.empty() && text.back() == '=') text.remove_suffix(1);
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    int value = base64_value(c);
    if (value < 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    // Four characters carry three bytes. "TWE" brings bits to 6, 12 and 10, giving 0x4D and 0x61
    // with two spare bits, which are dropped. Older bits shifted out of the buffer have already
    // been written.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xff));
    }
  }
  if (bits >= 6) return std::nullopt;  // a lone trailing character
  return out;
}

Outcome<IpcRequest> parse_ipc_message(std::string_view text, std::string_view token) {
  // With exceptions off, a parse error yields a discarded value, which is no object and is refused
  // below.
  nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
  if (!message.is_object()) return Failure{kRefusedMessageText};
  auto given = message.find("token");
  if (given == message.end() || !given->is_string() || !same_token(given->get_ref<const std::string&>(), token)) {
    return Failure{kRefusedMessageText};
  }
  auto command = message.find("cmd");
  if (command == message.end() || !command->is_string()) return Failure{kRefusedMessageText};

  // Missing or null args leave this empty object in place. If both payloads are present, bytes
  // wins and args is ignored.
  IpcRequest request{command->get<std::string>(), nlohmann::json::object()};
  if (auto bytes = message.find("bytes"); bytes != message.end()) {
    if (!bytes->is_string()) return Failure{kRefusedMessageText};
    auto decoded = decode_base64(bytes->get_ref<const std::string&>());
    if (!decoded) return Failure{kRefusedMessageText};
    request.args = BytesPayload{std::move(*decoded)};
  } else if (auto args = message.find("args"); args != message.end() && !args->is_null()) {
    request.args = std::move(*args);
  }
  return request;
}

std::string ipc_reply_text(bool ok, nlohmann::json value) {
  nlohmann::json envelope = nlohmann::json::object();
  envelope["ok"] = ok;
  envelope[ok ? "value" : "error"] = std::move(value);
  // The default error handler would throw on invalid UTF-8.
  return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace folvaren
