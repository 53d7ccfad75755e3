#pragma once
// Which files of the web interface each of the two origins serves. The
// application (folvaren://localhost) serves the editor; the preview
// (folvaren://preview) runs author content and serves its own page and
// nothing else, so that no editor page can ever be a document of the
// preview's origin and the preview page never one of the editor's.
#include <optional>
#include <string_view>

#include "app/assets/asset_table.h"

namespace folvaren {

enum class AssetOrigin { kEditor, kPreview };

// The preview page and the files it loads, and nothing else, live below this
// folder of the table.
inline constexpr std::string_view kPreviewFolder = "/src/preview/iframe/";

// The origin a request's host names, or nothing for a host the shell does
// not serve.
std::optional<AssetOrigin> asset_origin_of_host(std::string_view host);

// The file served for a request path under `origin`, or null. The editor's
// origin has the table's fallbacks (an unknown path shows the editor's entry
// page) but never serves the preview's folder; the preview's origin serves
// only its folder, by exact path or as a folder's "index.html", and has no
// fallback.
const EmbeddedAsset* resolve_for_origin(const AssetTable& table, AssetOrigin origin, std::string_view request_path);

// True when a request for `request_path` under `host` is answered with one of
// the interface's pages. Only those may become documents (of the window or
// of a frame): the other files (scripts, style sheets, fonts) are loaded by
// the pages, never shown.
bool serves_page(const AssetTable& table, std::string_view host, std::string_view request_path);

}  // namespace folvaren
