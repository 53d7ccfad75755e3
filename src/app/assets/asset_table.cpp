/*
 * Looks up compiled-in files by path, unpacks them and names their media type. resolve only feeds
 * candidate paths to find, so both match by exact, case-sensitive path. Entries are handed out as
 * pointers into the span's storage, which must outlive them, while decompress_asset builds a new
 * string on each call.
 */
#include "app/assets/asset_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace folvaren {

const EmbeddedAsset* AssetTable::find(std::string_view path) const {
  // The binary search needs entries sorted by path in this same byte order; an unsorted table
  // would make existing files seem absent.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), path,
                             [](const EmbeddedAsset& entry, std::string_view key) { return entry.path < key; });
  if (it == entries_.end() || it->path != path) return nullptr;
  return &*it;
}

const EmbeddedAsset* AssetTable::resolve(std::string_view request_path) const {
  std::string path(request_path);
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  // Emptied so that the third candidate becomes "/index.html" and not "//index.html".
  if (path == "/") path.clear();
  for (const std::string& candidate : {path, path + ".html", path + "/index.html"}) {
    if (const EmbeddedAsset* found = find(candidate)) return found;
  }
  return find("/index.html");
}

std::optional<std::string> decompress_asset(const EmbeddedAsset& asset) {
  std::string out(asset.served_size, '\0');
  std::size_t decoded_size = out.size();
  auto result =
      BrotliDecoderDecompress(asset.compressed.size(), reinterpret_cast<const std::uint8_t*>(asset.compressed.data()),
                              &decoded_size, reinterpret_cast<std::uint8_t*>(out.data()));
  // The buffer holds exactly served_size bytes: a longer stream fails to decode, and a shorter one
  // is caught by comparing the sizes.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != asset.served_size) return std::nullopt;
  return out;
}

std::string_view media_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".htm", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".ico", "image/vnd.microsoft.icon"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".svg", "image/svg+xml"},
      {".webp", "image/webp"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  // In "/v1.2/readme" the last dot belongs to a folder, so the file has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return "application/octet-stream";
  }
  std::string extension(path.substr(dot));
  // Lower-cased so that ".PNG" matches; the unsigned char cast is needed because tolower is
  // undefined for negative values other than EOF.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [ext, type] : kTypes) {
    if (ext == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace folvaren
