/*
 * Works out how a window must shrink and move to lie within its monitor, and applies the result.
 * compute_window_fit is pure arithmetic on both axes, while fit_window_to_monitor queries the
 * window, picks a monitor and carries out the changes. Positions are made relative to the
 * monitor's origin, limited there and turned back into desktop coordinates.
 */
#include "app/window_fitting.h"

#include <algorithm>
#include <cstdint>

namespace folvaren {
namespace {

constexpr double kFraction = 0.8;
constexpr double kMaxU32 = 4294967295.0;

// Truncates to whole pixels: an extent of 1920 allows 1536, and 1366 allows 1092 (from 1092.8).
std::uint32_t largest_allowed(std::uint32_t monitor_extent) {
  double limit = std::clamp(static_cast<double>(monitor_extent) * kFraction, 0.0, kMaxU32);
  return static_cast<std::uint32_t>(limit);
}

// Offset of the window from the monitor's near edge, limited so that the far edge fits too. With
// the monitor at 1920, extent 1920, and a window at 3000, extent 1536, the offset 1080 is cut to
// the room of 384, which puts the window at 2304. Callers pass the already reduced window extent;
// it never exceeds the monitor's, so the room cannot wrap below zero.
std::int32_t clamp_relative(std::int32_t window, std::int32_t monitor, std::uint32_t monitor_extent,
                            std::uint32_t window_extent) {
  // Signed 32-bit arithmetic, wrapping as the platform's integers do.
  auto relative = static_cast<std::int32_t>(static_cast<std::uint32_t>(window) - static_cast<std::uint32_t>(monitor));
  relative = std::max(relative, 0);
  auto room = static_cast<std::int32_t>(monitor_extent - window_extent);
  return std::min(relative, room);
}

}  // namespace

WindowFit compute_window_fit(PhysicalPosition position, PhysicalSize size, const Monitor& monitor) {
  const std::uint32_t max_w = largest_allowed(monitor.size.width);
  const std::uint32_t max_h = largest_allowed(monitor.size.height);
  const std::uint32_t new_w = std::min(size.width, max_w);
  const std::uint32_t new_h = std::min(size.height, max_h);
  const std::int32_t rel_x = clamp_relative(position.x, monitor.position.x, monitor.size.width, new_w);
  const std::int32_t rel_y = clamp_relative(position.y, monitor.position.y, monitor.size.height, new_h);

  WindowFit fit;
  // One oversized dimension sets both: 1600x600 on a 1920x1080 monitor becomes 1536x600.
  if (size.width > max_w || size.height > max_h) fit.new_size = PhysicalSize{new_w, new_h};
  PhysicalPosition target{
      static_cast<std::int32_t>(static_cast<std::uint32_t>(rel_x) + static_cast<std::uint32_t>(monitor.position.x)),
      static_cast<std::int32_t>(static_cast<std::uint32_t>(rel_y) + static_cast<std::uint32_t>(monitor.position.y))};
  if (target != position) fit.new_position = target;
  return fit;
}

Outcome<Nothing> fit_window_to_monitor(Window& window) {
  auto maximized = window.is_maximized();
  if (!maximized) return Failure{maximized.error()};
  if (maximized.value()) return Nothing{};

  auto current = window.current_monitor();
  if (!current) return Failure{current.error()};
  std::optional<Monitor> monitor = current.value();
  if (!monitor) {
    auto primary = window.primary_monitor();
    // A failed query for the primary monitor counts as having none and leads to centring, unlike a
    // failed query for the current one, which is returned.
    if (primary) monitor = primary.value();
    if (!monitor) return window.center();
  }

  auto position = window.outer_position();
  if (!position) return Failure{position.error()};
  auto size = window.outer_size();
  if (!size) return Failure{size.error()};

  WindowFit fit = compute_window_fit(position.value(), size.value(), *monitor);
  if (fit.new_size) {
    auto resized = window.set_size(*fit.new_size);
    if (!resized) return resized;
  }
  if (fit.new_position) {
    auto moved = window.set_position(*fit.new_position);
    if (!moved) return moved;
  }
  return Nothing{};
}

}  // namespace folvaren
