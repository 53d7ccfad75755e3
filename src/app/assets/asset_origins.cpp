/*
 * Maps a request's host to an origin, then origin and path to a table entry. serves_page chains
 * both steps and accepts only an entry whose path has an HTML type. Each origin tests for the
 * preview folder, one to require it, the other to refuse it.
 */
#include "app/assets/asset_origins.h"

#include <string>

namespace folvaren {
namespace {

bool in_preview_folder(std::string_view path) { return path.starts_with(kPreviewFolder); }

const EmbeddedAsset* resolve_preview(const AssetTable& table, std::string_view request_path) {
  std::string path(request_path);
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  for (const std::string& candidate : {path, path + "/index.html"}) {
    // "/src/preview/iframe" itself fails this test, but with "/index.html" added it passes.
    if (!in_preview_folder(candidate)) continue;
    if (const EmbeddedAsset* found = table.find(candidate)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<AssetOrigin> asset_origin_of_host(std::string_view host) {
  if (host == "localhost") return AssetOrigin::kEditor;
  if (host == "preview") return AssetOrigin::kPreview;
  return std::nullopt;
}

const EmbeddedAsset* resolve_for_origin(const AssetTable& table, AssetOrigin origin, std::string_view request_path) {
  if (origin == AssetOrigin::kPreview) return resolve_preview(table, request_path);
  const EmbeddedAsset* found = table.resolve(request_path);
  // Tests the path found, not the one requested: the table's fallbacks can lead from
  // "/src/preview/iframe" into the folder.
  if (found != nullptr && in_preview_folder(found->path)) return table.find("/index.html");
  return found;
}

bool serves_page(const AssetTable& table, std::string_view host, std::string_view request_path) {
  const std::optional<AssetOrigin> origin = asset_origin_of_host(host);
  const EmbeddedAsset* asset = origin ? resolve_for_origin(table, *origin, request_path) : nullptr;
  return asset != nullptr && is_html_path(asset->path);
}

}  // namespace folvaren
