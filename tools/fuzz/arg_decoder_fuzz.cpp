// libFuzzer target: whatever the page sends, the IPC envelope parser and the
// argument decoder answer with a value or a failure text, and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bridge/arg_decoder.h"
#include "bridge/ipc_envelope.h"

namespace {

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";
constexpr const char* kKeys[] = {"filePath", "data", "name", "path", "theme", "filePaths", "urls", "transfers"};

void require_invalid_args_text(const std::string& text, const std::string& key, const std::string& command) {
  std::string prefix = "invalid args `" + key + "` for command `" + command + "`: ";
  if (text.compare(0, prefix.size(), prefix) != 0 || text.size() == prefix.size()) std::abort();
}

void decode_all(const std::string& command, const folvaren::CommandArgs& args) {
  folvaren::ArgDecoder decoder(command, args);
  for (const char* key : kKeys) {
    if (auto text = decoder.text(key); !text) require_invalid_args_text(text.error(), key, command);
    if (auto texts = decoder.texts(key); !texts) require_invalid_args_text(texts.error(), key, command);
    if (auto transfers = decoder.transfers(key); !transfers) {
      require_invalid_args_text(transfers.error(), key, command);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);

  // The message as the page would send it, with and without the right token.
  auto request = folvaren::parse_ipc_message(input, kToken);
  if (request) decode_all(request.value().command, request.value().args);

  // The same bytes as the argument object of a call.
  auto args = nlohmann::json::parse(input, nullptr, false);
  if (!args.is_discarded()) decode_all("save_def", args);
  decode_all("open_file", folvaren::BytesPayload{{data, data + size}});

  (void)folvaren::decode_base64(input);
  (void)folvaren::ipc_reply_text(true, std::string(input));
  return 0;
}
