#pragma once
// Base64 with the standard alphabet (A-Z, a-z, 0-9, '+', '/'), without '='
// padding and without line breaks: the form the editor turns into data URLs.
#include <string>
#include <string_view>

namespace folvaren {

std::string encode_base64_unpadded(std::string_view bytes);

}  // namespace folvaren
