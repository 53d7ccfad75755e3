/*
 * Holds back one close request and lets the next through, by a single flag that the window's
 * handler sets and cancel_exit clears.
 */
#include "app/close_handler.h"

#include <memory>

namespace folvaren {

void install_close_handler(Window& main_window, RunningApp& app) {
  auto record = std::make_shared<CloseHandler>();
  app.state().manage(record);
  // The handler shares ownership of the record but holds `app` by reference, so `app` must outlive
  // it.
  main_window.on_window_event([record, &app](WindowEvent& event) { on_main_window_event(*record, app, event); });
}

void on_main_window_event(CloseHandler& handler, EventEmitter& emitter, WindowEvent& event) {
  if (event.kind() != WindowEvent::Kind::CloseRequested) return;
  if (handler.exit_requested.load(std::memory_order_relaxed)) return;
  handler.exit_requested.store(true, std::memory_order_relaxed);
  event.prevent_close();
  try {
    emitter.emit(kExitRequestedEvent, nullptr);
  } catch (...) {
    // A lost announcement leaves the exit announced: the next close goes ahead.
  }
}

// The next close request is then held and announced afresh.
void cancel_exit(CloseHandler& handler) { handler.exit_requested.store(false, std::memory_order_relaxed); }

void confirm_exit(RunningApp& app) {
  if (Window* main_window = app.get_window("main")) (void)main_window->close();
}

}  // namespace folvaren
