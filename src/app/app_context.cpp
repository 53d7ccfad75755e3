#include "app/app_context.h"

#include <algorithm>
#include <cmath>

#include "app/app_config.h"
#include "interface_names.h"

namespace folvaren {
namespace {

// A round badge: a deep teal disc with a lighter ring, on a transparent ground.
WindowIcon make_icon() {
  constexpr int kSize = 256;
  WindowIcon icon{kSize, kSize, std::vector<std::uint8_t>(std::size_t{kSize} * kSize * 4, 0)};
  const double centre = (kSize - 1) / 2.0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double distance = std::hypot(x - centre, y - centre);
      std::uint8_t* pixel = &icon.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
      if (distance > 124.0) continue;
      bool ring = distance > 104.0;
      bool page = std::abs(x - centre) < 46 && std::abs(y - centre) < 62 && !ring;
      pixel[0] = page ? 250 : ring ? 72 : 18;
      pixel[1] = page ? 248 : ring ? 178 : 96;
      pixel[2] = page ? 240 : ring ? 170 : 104;
      pixel[3] = 255;
    }
  }
  return icon;
}

// A dimension of the editor's smallest layout (view.window of the
// configuration document), 0 when the document does not give it.
int smallest_layout(const char* dimension) {
  const auto config = load_config();
  if (!config) return 0;
  const nlohmann::json::json_pointer at("/view/window/" + std::string(dimension));
  const nlohmann::json value = config.value().contains(at) ? config.value().at(at) : nlohmann::json();
  return value.is_number_integer() ? value.get<int>() : 0;
}

}  // namespace

WindowSettings first_window_settings() {
  // 800 x 600, but never below the smallest size the editor lays itself out
  // at: a narrower window would start with its panes squeezed.
  return WindowSettings{"main", "/index.html", "Tornwel Folvaren", std::max(800, smallest_layout("minWidth")),
                        std::max(600, smallest_layout("minHeight"))};
}

std::string default_content_security_policy() {
  // No source of the machine itself: the preview's pages share this policy,
  // and the local machine's services are none of theirs. The development
  // server (Vite) serves the interface without a policy.
  return "default-src 'self' data: blob:; "
         "connect-src 'self'; "
         "frame-src 'self' folvaren://preview; "
         "img-src 'self' data: http: https: blob:; "
         "script-src 'self' 'unsafe-inline' blob:; "
         "style-src 'self' 'unsafe-inline'; "
         "style-src-attr 'unsafe-inline' data:; "
         "worker-src 'self' blob:";
}

AppContext build_app_context() {
  AppContext context;
  context.identity = AppIdentity{
      "tornwel-folvaren",
      std::string(kVersion),
      "com.tornwel.folvaren",
      "Tornwel Limited",
      "Build web pages with embedded KVX Web Maps",
      "tornwel-folvaren",
  };
  context.window = first_window_settings();
  context.content_security_policy = default_content_security_policy();
  context.icon = make_icon();
  context.assets = AssetTable(embedded_assets());
  return context;
}

}  // namespace folvaren
