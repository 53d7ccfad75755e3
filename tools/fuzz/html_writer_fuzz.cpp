// libFuzzer target: whatever page text it is given, publishing parses it and
// writes one html element after the document type, and never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/publishing/html_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string published =
      folvaren::minify_html_document(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!published.starts_with("<!DOCTYPE html><html") || !published.ends_with("</html>")) std::abort();
  return 0;
}
