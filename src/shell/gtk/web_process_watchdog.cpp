#include "shell/gtk/web_process_watchdog.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "base/log.h"

namespace folvaren {
namespace {

using Clock = HangWatch::Clock;

// The engine calls a process unresponsive when input it sent went
// unanswered for a few seconds; the process then gets this much longer. A
// probe sent at a close request gets the same. Long enough for the editor's
// own longest tasks (reading a large page) on a busy machine, short enough
// that the author is not left waiting on a frozen window.
constexpr std::chrono::seconds kAnswerLimit{5};

// The probe runs in a script world of its own, out of the page's reach.
constexpr const char* kProbeWorld = "folvaren-watchdog";

struct Probe {
  WebProcessWatchdog* watchdog;
  unsigned process;
};

}  // namespace

WebProcessWatchdog::WebProcessWatchdog(WebKitWebView* view, std::function<void()> load_editor)
    : view_(view), load_editor_(std::move(load_editor)), watch_(kAnswerLimit) {
  g_signal_connect(view_, "notify::is-web-process-responsive", G_CALLBACK(on_responsive_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_terminated), this);
}

bool WebProcessWatchdog::on_close_request() {
  if (stopped_) return false;
  const bool hold = watch_.holds_close();
  probe();
  return hold;
}

void WebProcessWatchdog::saw_life() {
  if (stopped_) return;
  watch_.answered();
  rearm();
}

void WebProcessWatchdog::stop() {
  stopped_ = true;
  if (timer_ != 0) g_source_remove(timer_);
  timer_ = 0;
  g_signal_handlers_disconnect_by_data(view_, this);
}

void WebProcessWatchdog::probe() {
  watch_.probe_sent(Clock::now());
  rearm();
  auto* sent = new Probe{this, process_};
  webkit_web_view_evaluate_javascript(view_, "true", -1, kProbeWorld, nullptr, nullptr, on_probe_answered, sent);
}

void WebProcessWatchdog::on_probe_answered(GObject* view, GAsyncResult* result, gpointer probe) {
  std::unique_ptr<Probe> sent(static_cast<Probe*>(probe));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value != nullptr) g_object_unref(value);
  if (error != nullptr) g_error_free(error);
  WebProcessWatchdog* watchdog = sent->watchdog;
  // Any answer of the process the probe went to, even a refusal, came from
  // its main thread. A process that is lost answers with an error too, and
  // its end is handled where it is reported.
  if (watchdog->stopped_ || sent->process != watchdog->process_) return;
  watchdog->saw_life();
}

void WebProcessWatchdog::on_responsive_changed(GObject*, GParamSpec*, gpointer self) {
  auto* watchdog = static_cast<WebProcessWatchdog*>(self);
  watchdog->watch_.engine_verdict(webkit_web_view_get_is_web_process_responsive(watchdog->view_) != FALSE,
                                  Clock::now());
  watchdog->rearm();
}

void WebProcessWatchdog::on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
  auto* watchdog = static_cast<WebProcessWatchdog*>(self);
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || !watchdog->watch_.may_restart()) return;
  log_error("The editor's web process was lost; the editor is loaded again with the preview's page scripts held.");
  watchdog->restart(false);
}

void WebProcessWatchdog::rearm() {
  if (timer_ != 0) g_source_remove(timer_);
  timer_ = 0;
  const auto due = watch_.deadline();
  if (!due || !watch_.may_restart()) return;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
  timer_ = g_timeout_add(static_cast<guint>(std::max<std::int64_t>(wait.count(), 0)), on_deadline, this);
}

gboolean WebProcessWatchdog::on_deadline(gpointer self) {
  auto* watchdog = static_cast<WebProcessWatchdog*>(self);
  watchdog->timer_ = 0;
  if (watchdog->watch_.should_restart(Clock::now())) {
    log_error("The editor stopped answering; it is loaded again with the preview's page scripts held.");
    watchdog->restart(true);
  } else {
    watchdog->rearm();
  }
  return G_SOURCE_REMOVE;
}

void WebProcessWatchdog::restart(bool end_process) {
  scripts_held_ = true;
  ++process_;
  watch_.restarted();
  rearm();
  if (end_process) webkit_web_view_terminate_web_process(view_);
  load_editor_();
}

}  // namespace folvaren
