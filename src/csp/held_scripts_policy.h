#pragma once
// The preview's policy while the page's scripts are held: the page shows,
// but nothing of it runs.
#include <string>

namespace folvaren {

// `preview_policy` with its script, frame and object sources replaced: only
// the preview's own scripts run (no inline script or handler, no
// `javascript:` address, no script of a map server or any other host), and
// no frame or plug-in document is shown, as those would run scripts of their
// own in the same process. Every other directive stays as it is.
std::string held_scripts_policy(const std::string& preview_policy);

}  // namespace folvaren
