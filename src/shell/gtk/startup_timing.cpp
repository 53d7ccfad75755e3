/*
 * Prints start-up moments to standard output for another program to read. The injected script
 * waits until it has both the first paint and the ready mark, then posts one JSON text, which
 * on_timing prints. report_load_requested writes its own line from the native side; both lines
 * carry epoch milliseconds, so they can be set against each other.
 */
#include "shell/gtk/startup_timing.h"

#include <cstdio>
#include <cstdlib>

namespace folvaren {
namespace {

// The same name is spelled out in the script and in the signal detail below; all three must agree.
constexpr const char* kChannel = "startupTiming";

// The first paint is the first paint entry WebKit records (first contentful
// paint); "folvaren:startup-ready" is marked by the editor when the model is ready.
constexpr const char* kReporter = R"JS((() => {
  const documentStarted = performance.now(); let paint; let ready;
  const send = () => {
    if (paint === undefined || ready === undefined) return;
    window.webkit.messageHandlers.startupTiming.postMessage(JSON.stringify({
      navigationStart: performance.timeOrigin, documentStarted, firstPaint: paint, ready }));
  };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (paint === undefined) { paint = entry.startTime; send(); }
    }
  }).observe({ type: 'paint', buffered: true });
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'folvaren:startup-ready' && ready === undefined) { ready = entry.startTime; send(); }
    }
  }).observe({ type: 'mark', buffered: true });
})();)JS";

void on_timing(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
  std::printf("startup-timing %s\n", text);
  // Output to a pipe is buffered in blocks, so without the flush a reader would wait.
  std::fflush(stdout);
  g_free(text);
}

}  // namespace

bool startup_timing_requested() {
  const char* value = std::getenv("FOLVAREN_STARTUP_TIMING");
  // Any text that is not empty switches timing on, even "0".
  return value != nullptr && *value != '\0';
}

void report_load_requested() {
  // Microseconds to milliseconds: 1700000000123456 prints as 1700000000123.456.
  std::printf("startup-load %.3f\n", static_cast<double>(g_get_real_time()) / 1000.0);
  std::fflush(stdout);
}

void install_startup_timing(WebKitUserContentManager* manager) {
  // Connected before the handler is registered, so no message can arrive unheard.
  g_signal_connect(manager, "script-message-received::startupTiming", G_CALLBACK(on_timing), nullptr);
  webkit_user_content_manager_register_script_message_handler(manager, kChannel);
  // Injected at document start, so its clock reading comes before the page's own scripts run.
  WebKitUserScript* script = webkit_user_script_new(kReporter, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace folvaren
