#pragma once
// Watches the web process that draws the window. When it stops answering (a
// script of the page in the preview that never yields holds the editor too,
// as both run on its one main thread) the process is ended, and when it is
// lost the same follows: the editor is loaded again and brings its page back
// from the session, and the preview's page scripts are held until the author
// asks to run them again.
#include <webkit2/webkit2.h>

#include <functional>

#include "app/hang_watch.h"

namespace folvaren {

class WebProcessWatchdog {
 public:
  // `load_editor` shows the editor in `view` again, in a new process.
  WebProcessWatchdog(WebKitWebView* view, std::function<void()> load_editor);
  WebProcessWatchdog(const WebProcessWatchdog&) = delete;
  WebProcessWatchdog& operator=(const WebProcessWatchdog&) = delete;

  // A close request of the window: answers whether to hold it back, and asks
  // the process for a sign of life.
  bool on_close_request();
  // The editor said something through the bridge: its main thread runs.
  void saw_life();
  // The window is going: nothing more to watch.
  void stop();

  // Whether the preview's documents are served without their page scripts;
  // set by a restart or at the editor's asking, cleared when the author asks.
  bool scripts_held() const { return scripts_held_; }
  void run_scripts() { scripts_held_ = false; }
  void hold_scripts() { scripts_held_ = true; }

 private:
  static void on_responsive_changed(GObject* view, GParamSpec* spec, gpointer self);
  static void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void on_probe_answered(GObject* view, GAsyncResult* result, gpointer probe);
  static gboolean on_deadline(gpointer self);

  void probe();
  // Sets the timer for the next decision, or removes it when nothing is owed.
  void rearm();
  // `end_process`: false when the process is gone already.
  void restart(bool end_process);

  WebKitWebView* view_;
  std::function<void()> load_editor_;
  HangWatch watch_;
  // Counts the processes: an answer of an ended one means nothing.
  unsigned process_ = 0;
  guint timer_ = 0;
  bool scripts_held_ = false;
  bool stopped_ = false;
};

}  // namespace folvaren
