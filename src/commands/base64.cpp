#include "commands/base64.h"

#include <glib.h>

#include <algorithm>
#include <utility>

namespace folvaren {

// GLib's encoder without line breaks, written straight into the result. GLib
// asks for room for (n / 3 + 1) * 4 + 4 characters for n bytes of one step;
// the close needs at most 4 more.
Base64Writer::Base64Writer(std::size_t expected_bytes) { out_.reserve((expected_bytes / 3 + 1) * 4 + 8); }

void Base64Writer::make_room(std::size_t bytes) {
  const std::size_t needed = written_ + (bytes / 3 + 1) * 4 + 8;
  if (out_.size() < needed) out_.resize(std::max(needed, out_.capacity()));
}

void Base64Writer::add(std::string_view bytes) {
  make_room(bytes.size());
  const auto* in = reinterpret_cast<const guchar*>(bytes.data());
  written_ += g_base64_encode_step(in, bytes.size(), FALSE, out_.data() + written_, &state_, &save_);
}

std::string Base64Writer::finish() && {
  make_room(0);
  written_ += g_base64_encode_close(FALSE, out_.data() + written_, &state_, &save_);
  out_.resize(written_);
  while (!out_.empty() && out_.back() == '=') out_.pop_back();
  return std::move(out_);
}

std::string encode_base64_unpadded(std::string_view bytes) {
  Base64Writer writer(bytes.size());
  writer.add(bytes);
  return std::move(writer).finish();
}

}  // namespace folvaren
