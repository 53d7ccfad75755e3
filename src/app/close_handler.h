#pragma once
// The exit handshake: the first close request on window "main" is held back
// and announced to the web interface, which then confirms or cancels.
#include <atomic>

#include "base/event_emitter.h"
#include "shell/running_app.h"
#include "shell/window.h"

namespace folvaren {

inline constexpr const char* kExitRequestedEvent = "app-exit-requested";

// Shared record. Only the main thread touches the flag; relaxed loads and
// stores are enough.
struct CloseHandler {
  std::atomic<bool> exit_requested{false};
};

// Creates and registers the record and attaches the close-request handler to
// `main_window`.
void install_close_handler(Window& main_window, RunningApp& app);

// The handler itself: lets a close through once an exit has been announced,
// otherwise prevents it and announces the exit.
void on_main_window_event(CloseHandler& handler, EventEmitter& emitter, WindowEvent& event);

void cancel_exit(CloseHandler& handler);
// Asks window "main" to close; its close request passes once an exit has been
// announced.
void confirm_exit(RunningApp& app);

}  // namespace folvaren
