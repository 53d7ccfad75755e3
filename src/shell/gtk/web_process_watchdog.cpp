#include "shell/gtk/web_process_watchdog.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/log.h"
#include "base/process_memory.h"
#include "base/process_time.h"

namespace folvaren {
namespace {

using Clock = HangWatch::Clock;

// The engine calls a process unresponsive when input it sent went
// unanswered for a few seconds; the process then gets this much longer, as
// does each probe: this much running time of its main thread, so that a busy
// machine, where it waits for its turn, does not make it count as hung. Long enough for the editor's own longest tasks
// (reading a large page) on a busy machine, short enough that the author is not left waiting on a frozen window.
HangWatch::Limits watch_limits() {
  HangWatch::Limits limits;
  limits.answer = std::chrono::seconds(5);
  limits.blocked = std::chrono::seconds(30);
  limits.not_answering = std::chrono::seconds(1);
  limits.slow = std::chrono::seconds(2);
  limits.slow_in_a_row = 3;
  limits.slow_span = std::chrono::seconds(20);
  return limits;
}

// How often the memory is read and the watch asked; a probe goes out at most
// once per kProbeEvery, and only when none is owed.
constexpr guint kTickMs = 250;
constexpr std::chrono::seconds kProbeEvery{1};

constexpr std::uint64_t kMiB = std::uint64_t{1024} * 1024;
constexpr std::uint64_t kDefaultMemoryLimit = 2048 * kMiB;

// The engine's web processes as /proc names them (cut to 15 characters).
constexpr const char* kWebProcessName = "WebKitWebProces";

// The probe runs in a script world of its own, out of the page's reach.
constexpr const char* kProbeWorld = "folvaren-watchdog";

struct Probe {
  WebProcessWatchdog* watchdog;
  unsigned process;
};

}  // namespace

std::uint64_t web_memory_limit_from_environment() {
  const char* text = std::getenv("FOLVAREN_WEB_MEMORY_LIMIT_MB");
  if (text == nullptr || *text == '\0') return kDefaultMemoryLimit;
  char* end = nullptr;
  const unsigned long long mib = std::strtoull(text, &end, 10);
  if (*end != '\0' || mib < 64 || mib > 1024ULL * 1024) return kDefaultMemoryLimit;
  return mib * kMiB;
}

WebProcessWatchdog::WebProcessWatchdog(WebKitWebView* view, std::function<void()> load_editor,
                                       std::function<void()> close_again, std::uint64_t memory_limit)
    : view_(view),
      load_editor_(std::move(load_editor)),
      close_again_(std::move(close_again)),
      memory_limit_(memory_limit),
      watch_(watch_limits()) {
  g_signal_connect(view_, "notify::is-web-process-responsive", G_CALLBACK(on_responsive_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_terminated), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  timer_ = g_timeout_add(kTickMs, on_tick, this);
}

HangWatch::Close WebProcessWatchdog::on_close_request() {
  if (stopped_) return HangWatch::Close::kPass;
  const auto verdict = watch_.close_requested(Clock::now());
  probe();
  return verdict;
}

void WebProcessWatchdog::read_running() {
  const auto time = descendants_main_thread_time(::getpid(), kWebProcessName);
  if (!time) return watch_.ran(std::nullopt);
  watch_.ran(HangWatch::Running{time->ran, time->ran + time->waited});
}

void WebProcessWatchdog::saw_life() {
  if (stopped_) return;
  if (told_not_answering_) log_error("The editor answers again.");
  told_not_answering_ = false;
  read_running();
  const bool close_held = watch_.answered(Clock::now());
  check();
  // The editor answers: the close it was held for takes its usual way now.
  if (close_held && !stopped_) close_again_();
}

void WebProcessWatchdog::stop() {
  stopped_ = true;
  if (timer_ != 0) g_source_remove(timer_);
  timer_ = 0;
  g_signal_handlers_disconnect_by_data(view_, this);
}

void WebProcessWatchdog::probe() {
  read_running();
  last_probe_ = Clock::now();
  watch_.probe_sent(last_probe_);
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
  watchdog->read_running();
  watchdog->watch_.engine_verdict(webkit_web_view_get_is_web_process_responsive(watchdog->view_) != FALSE,
                                  Clock::now());
  watchdog->check();
}

void WebProcessWatchdog::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // The window's own document starts again (the editor reloads itself, or is
  // loaded again after a restart): its start is not the page's doing.
  if (event == WEBKIT_LOAD_STARTED) static_cast<WebProcessWatchdog*>(self)->watch_.editor_loading();
}

void WebProcessWatchdog::on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
  auto* watchdog = static_cast<WebProcessWatchdog*>(self);
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || !watchdog->watch_.may_restart()) return;
  const bool memory = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT;
  log_error(memory ? "The editor's web process ran out of memory; the editor is loaded again with the page held."
                   : "The editor's web process was lost; the editor is loaded again with the page held.");
  watchdog->restart(memory ? PreviewHold::Cause::kMemory : PreviewHold::Cause::kLost, false);
}

gboolean WebProcessWatchdog::on_tick(gpointer self) {
  auto* watchdog = static_cast<WebProcessWatchdog*>(self);
  watchdog->read_running();
  const auto now = Clock::now();
  if (!watchdog->watch_.waiting() && now - watchdog->last_probe_ >= kProbeEvery) watchdog->probe();
  if (!watchdog->told_not_answering_ && watchdog->watch_.may_restart() && watchdog->watch_.not_answering(now)) {
    watchdog->told_not_answering_ = true;
    log_error("The editor does not answer: a close request waits for it, and a second one ends the program.");
  }
  watchdog->check();
  return G_SOURCE_CONTINUE;
}

void WebProcessWatchdog::check() {
  if (stopped_) return;
  switch (watch_.stall(Clock::now())) {
    case HangWatch::Stall::kHung:
      log_error("The editor stopped answering; it is loaded again with the preview's page held.");
      return restart(PreviewHold::Cause::kHung, true);
    case HangWatch::Stall::kSlow:
      log_error("The editor keeps answering slowly; it is loaded again with the preview's page held.");
      return restart(PreviewHold::Cause::kSlow, true);
    case HangWatch::Stall::kNone: break;
  }
  // Only a process that has answered since its restart is ended for its
  // size: the editor's own start is not the page's doing.
  if (watch_.may_restart() && descendants_resident_bytes(::getpid()) > memory_limit_) {
    log_error("The editor's web processes grew past " + std::to_string(memory_limit_ / kMiB) +
              " MiB; the editor is loaded again with the preview's page held.");
    restart(PreviewHold::Cause::kMemory, true);
  }
}

void WebProcessWatchdog::restart(PreviewHold::Cause cause, bool end_process) {
  told_not_answering_ = false;
  hold_.restarted(cause);
  ++process_;
  watch_.restarted();
  if (end_process) webkit_web_view_terminate_web_process(view_);
  load_editor_();
}

}  // namespace folvaren
