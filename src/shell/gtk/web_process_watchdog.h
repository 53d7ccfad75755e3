#pragma once
// Watches the web process that draws the window. It asks the process for a
// sign of life every second and reads the memory of the engine's processes
// several times a second. When the process stops answering (a script of the
// page in the preview that never yields, or a layout or paint of its markup
// that takes for ever, holds the editor too, as both run on its one main
// thread), keeps the editor slow again and again, grows past the memory
// bound, or is lost, the process is ended and the editor is loaded again: it
// brings its page back from its copy (SessionCopy), and the preview's page
// is held (PreviewHold) until the author asks to see it as written.
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>

#include "app/hang_watch.h"
#include "app/preview_hold.h"

namespace folvaren {

class WebProcessWatchdog {
 public:
  // `load_editor` shows the editor in `view` again, in a new process;
  // `close_again` asks the window to close once more, when a close held for
  // the editor's answer may go on. `memory_limit`: the most the engine's
  // processes together may hold resident, in bytes.
  WebProcessWatchdog(WebKitWebView* view, std::function<void()> load_editor, std::function<void()> close_again,
                     std::uint64_t memory_limit);
  WebProcessWatchdog(const WebProcessWatchdog&) = delete;
  WebProcessWatchdog& operator=(const WebProcessWatchdog&) = delete;

  // A close request of the window: what becomes of it (HangWatch), asking
  // the process for a sign of life too.
  HangWatch::Close on_close_request();
  // The editor said something through the bridge: its main thread runs.
  void saw_life();
  // The window is going: nothing more to watch.
  void stop();

  // The editor's preview shows the page named `page`: from now on a stop is
  // the page's doing, and it is the page blamed.
  void page_shown(std::string_view page) {
    hold_.showing(page);
    watch_.page_shown();
  }
  PreviewHold& hold() { return hold_; }
  const PreviewHold& hold() const { return hold_; }

 private:
  static void on_responsive_changed(GObject* view, GParamSpec* spec, gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void on_probe_answered(GObject* view, GAsyncResult* result, gpointer probe);
  static gboolean on_tick(gpointer self);

  void probe();
  // Tells the watch how long the web process's main thread has run.
  void read_running();
  void check();
  // `end_process`: false when the process is gone already.
  void restart(PreviewHold::Cause cause, bool end_process);

  WebKitWebView* view_;
  std::function<void()> load_editor_;
  std::function<void()> close_again_;
  std::uint64_t memory_limit_;
  HangWatch watch_;
  PreviewHold hold_;
  // Counts the processes: an answer of an ended one means nothing.
  unsigned process_ = 0;
  guint timer_ = 0;
  HangWatch::Clock::time_point last_probe_{};
  bool stopped_ = false;
  // Said once per stretch the editor does not answer.
  bool told_not_answering_ = false;
};

// The memory bound of the engine's processes: FOLVAREN_WEB_MEMORY_LIMIT_MB
// when it names a number of MiB (at least 64), else 2 GiB.
std::uint64_t web_memory_limit_from_environment();

}  // namespace folvaren
