#include "commands/base64.h"

#include <glib.h>

namespace folvaren {

std::string encode_base64_unpadded(std::string_view bytes) {
  // GLib's encoder without line breaks, written straight into the result, with
  // the room GLib asks for: (n / 3 + 1) * 4 + 4 characters for n bytes.
  std::string out((bytes.size() / 3 + 1) * 4 + 4, '\0');
  gint state = 0;
  gint save = 0;
  const auto* in = reinterpret_cast<const guchar*>(bytes.data());
  gsize written = g_base64_encode_step(in, bytes.size(), FALSE, out.data(), &state, &save);
  written += g_base64_encode_close(FALSE, out.data() + written, &state, &save);
  out.resize(written);
  while (!out.empty() && out.back() == '=') out.pop_back();
  return out;
}

}  // namespace folvaren
