#pragma once
// What the rest of the program may ask of a native window. Sizes and
// positions are physical (device) pixels. Every operation can fail with the
// shell's error text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/outcome.h"

namespace folvaren {

struct PhysicalPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const PhysicalPosition&) const = default;
};

struct PhysicalSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PhysicalSize&) const = default;
};

// The whole monitor area (the work area is not subtracted).
struct Monitor {
  PhysicalPosition position;
  PhysicalSize size;
};

// One event of a window, as the shell delivers it to the window's handlers.
class WindowEvent {
 public:
  enum class Kind { CloseRequested, Other };
  explicit WindowEvent(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }
  // For a close request: keep the window open.
  void prevent_close() { close_prevented_ = true; }
  bool close_prevented() const { return close_prevented_; }

 private:
  Kind kind_;
  bool close_prevented_ = false;
};

class Window {
 public:
  virtual ~Window() = default;
  virtual const std::string& label() const = 0;

  virtual Outcome<bool> is_maximized() = 0;
  // The monitor the system associates with the window; none is no failure.
  virtual Outcome<std::optional<Monitor>> current_monitor() = 0;
  virtual Outcome<std::optional<Monitor>> primary_monitor() = 0;
  virtual Outcome<Nothing> center() = 0;
  // The whole window, frame included.
  virtual Outcome<PhysicalPosition> outer_position() = 0;
  virtual Outcome<PhysicalSize> outer_size() = 0;
  // Sizes the client area (inside the frame).
  virtual Outcome<Nothing> set_size(PhysicalSize size) = 0;
  // Moves the outer window.
  virtual Outcome<Nothing> set_position(PhysicalPosition position) = 0;
  // Asks the window to close as its close button does: handlers see a close
  // request and may prevent it.
  virtual Outcome<Nothing> close() = 0;

  // Handlers run on the main thread, in the order they were added.
  virtual void on_window_event(std::function<void(WindowEvent&)> handler) = 0;
};

}  // namespace folvaren
