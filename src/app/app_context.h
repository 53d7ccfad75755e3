#pragma once
// Everything the window shell needs that is fixed when the program is built:
// identity, the one window, the security policy, the window icon and the
// compiled-in web interface; start-up adds the stored map servers to the
// policy and names them as the only hosts the web view may reach.
#include <cstdint>
#include <string>
#include <vector>

#include "app/assets/asset_table.h"
#include "csp/admitted_servers.h"

namespace folvaren {

struct AppIdentity {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string authors;
  std::string description;
  std::string package_name;
};

struct WindowSettings {
  std::string label;
  std::string page;  // path in the asset table
  std::string title;
  int width = 0;  // logical pixels
  int height = 0;
};

struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // 8-bit RGBA rows, top to bottom
};

struct AppContext {
  AppIdentity identity;
  WindowSettings window;
  std::string content_security_policy;
  // The map servers of this run; none until start-up reads them.
  AdmittedServers map_servers;
  WindowIcon icon;
  AssetTable assets{{}};
};

// The scheme and the two origins under which the shell serves the asset table:
// the application itself, and the preview page, which runs author content and
// must not reach the commands.
inline constexpr const char* kAssetScheme = "folvaren";
inline constexpr const char* kAppOrigin = "folvaren://localhost";
inline constexpr const char* kPreviewOrigin = "folvaren://preview";

// Window "main" as it opens on a first start (no saved window state): its
// label, page, title and size, the size not below the smallest the editor
// lays itself out at (the configuration document's view.window).
WindowSettings first_window_settings();

// The compiled-in policy, directives joined by "; ".
std::string default_content_security_policy();

// Assembles the context from constants. Runs on the context thread at start.
AppContext build_app_context();

}  // namespace folvaren
