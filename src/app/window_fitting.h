#pragma once
// Keeps window "main" on its monitor at start: at most 80 % of the monitor in
// each direction, never enlarged, never moved to another monitor.
#include <optional>

#include "base/outcome.h"
#include "shell/window.h"

namespace folvaren {

struct WindowFit {
  std::optional<PhysicalSize> new_size;          // set only when a dimension is too large
  std::optional<PhysicalPosition> new_position;  // set only when the position changes
};

// The arithmetic alone: what to change for a window at `position` with outer
// `size` on `monitor`.
WindowFit compute_window_fit(PhysicalPosition position, PhysicalSize size, const Monitor& monitor);

// Asks `window` for its state and applies compute_window_fit. A window on no
// known monitor is centred.
Outcome<Nothing> fit_window_to_monitor(Window& window);

}  // namespace folvaren
