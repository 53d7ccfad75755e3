#pragma once
// The web interface compiled into the executable: request path -> file content
// compressed with Brotli. The table itself is generated at build time from the
// built web interface.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace folvaren {

struct EmbeddedAsset {
  std::string_view path;        // begins with "/"
  std::string_view compressed;  // Brotli stream
  std::size_t served_size;      // size after decompression
};

// The generated table, sorted by path.
std::span<const EmbeddedAsset> embedded_assets();

class AssetTable {
 public:
  explicit AssetTable(std::span<const EmbeddedAsset> entries) : entries_(entries) {}

  // Exact lookup.
  const EmbeddedAsset* find(std::string_view path) const;
  // Lookup with the serving fallbacks: a trailing "/" is dropped; then the
  // path, path + ".html", path + "/index.html", and finally "/index.html".
  const EmbeddedAsset* resolve(std::string_view request_path) const;

  std::span<const EmbeddedAsset> entries() const { return entries_; }

 private:
  std::span<const EmbeddedAsset> entries_;
};

// The decompressed content, or nothing when the stream is damaged.
std::optional<std::string> decompress_asset(const EmbeddedAsset& asset);

// The media type served for a path, from its extension.
std::string_view media_type_for(std::string_view path);
// Whether a media type, or the type served for a path, is an HTML page's.
inline bool is_html_type(std::string_view media_type) { return media_type.starts_with("text/html"); }
inline bool is_html_path(std::string_view path) { return is_html_type(media_type_for(path)); }

}  // namespace folvaren
