#pragma once
// Tokens that nothing outside the process can guess: the bridge's per-launch
// token, the addresses of the page's media.
#include <cstddef>
#include <string>

namespace folvaren {

// `bytes` bytes from the system's random source as lower-case hexadecimal
// digits (twice as many). Throws when the system has no random source.
std::string random_hex_token(std::size_t bytes = 16);

}  // namespace folvaren
