#pragma once
// The start-up timing hook, on only when FOLVAREN_STARTUP_TIMING is set (the
// start-up benchmark sets it). The top frame then reports, once, the
// navigation start (epoch ms), its first paint and the moment the document
// model is ready (the "folvaren:startup-ready" mark), with the moment index.html
// arrived (all in ms after navigation start), as one
// "startup-timing {json}" line on standard output.
#include <webkit2/webkit2.h>

namespace folvaren {

bool startup_timing_requested();

// Adds the reporting script and its message channel to `manager`.
void install_startup_timing(WebKitUserContentManager* manager);

// Reports the moment the window asks for its page ("startup-load", epoch ms).
void report_load_requested();

}  // namespace folvaren
