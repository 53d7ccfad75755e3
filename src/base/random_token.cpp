/*
 * Fills a buffer from getrandom, then spells each byte as two hexadecimal digits.
 */
#include "base/random_token.h"

#include <sys/random.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace folvaren {

std::string random_hex_token(std::size_t bytes) {
  std::vector<std::uint8_t> random(bytes);
  std::size_t filled = 0;
  // getrandom may deliver fewer bytes than asked for, so each round continues after those already
  // filled.
  while (filled < random.size()) {
    const ssize_t n = ::getrandom(random.data() + filled, random.size() - filled, 0);
    if (n <= 0) throw std::runtime_error("no random source for a token");
    filled += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  token.reserve(bytes * 2);
  for (std::uint8_t byte : random) {
    // High half first: byte 0xA7 becomes "a7".
    token += kHex[byte >> 4];
    token += kHex[byte & 15];
  }
  return token;
}

}  // namespace folvaren
