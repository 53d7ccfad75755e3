#include "commands/utf8.h"

#include <cstdint>

namespace folvaren {
namespace {

// Length of the valid sequence starting at bytes[i], or 0 when it is invalid.
size_t valid_sequence_length(std::string_view bytes, size_t i) {
  const auto at = [&](size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  const std::uint8_t lead = at(i);
  if (lead < 0x80) return 1;
  size_t length;
  std::uint8_t low = 0x80, high = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (i + 1 >= bytes.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (i + k >= bytes.size() || (at(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Length of the maximal prefix of an invalid sequence (one replacement each).
size_t invalid_part_length(std::string_view bytes, size_t i) {
  size_t k = i + 1;
  const auto lead = static_cast<std::uint8_t>(bytes[i]);
  size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
  while (k < bytes.size() && k - i < expected && (static_cast<std::uint8_t>(bytes[k]) & 0xC0) == 0x80 &&
         valid_sequence_length(bytes, k) == 0) {
    ++k;
  }
  return k - i;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    // Fast path for ASCII runs.
    while (i < bytes.size() && static_cast<std::uint8_t>(bytes[i]) < 0x80) ++i;
    if (i == bytes.size()) break;
    size_t length = valid_sequence_length(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string utf8_lossy(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  size_t i = 0;
  while (i < bytes.size()) {
    size_t length = valid_sequence_length(bytes, i);
    if (length > 0) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      i += invalid_part_length(bytes, i);
    }
  }
  return out;
}

}  // namespace folvaren
