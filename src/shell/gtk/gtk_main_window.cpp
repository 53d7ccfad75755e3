/*
 * Wraps a GtkWindow for the shell-neutral window interface, translating between GTK's scaled units
 * and the physical pixels callers use. Queries multiply by the integer scale factor; the size and
 * position setters divide by it. Closing is a two-stage exchange: close() only files a request,
 * and the delete-event handler later lets the registered handlers refuse it before the closing
 * handlers run.
 */
#include "shell/gtk/gtk_main_window.h"

#include <algorithm>

namespace folvaren {
namespace {

// Position and size are both multiplied by the monitor's own scale: a 1920x1080 area at scale 2 is
// reported as 3840x2160.
Monitor monitor_geometry(GdkMonitor* monitor) {
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  int scale = gdk_monitor_get_scale_factor(monitor);
  return Monitor{
      PhysicalPosition{area.x * scale, area.y * scale},
      PhysicalSize{static_cast<std::uint32_t>(area.width * scale), static_cast<std::uint32_t>(area.height * scale)}};
}

}  // namespace

GtkMainWindow::GtkMainWindow(std::string label, GtkWindow* window) : label_(std::move(label)), window_(window) {
  // The signal carries a bare pointer to this object, which must therefore outlive any
  // delete-event the window can emit.
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete_event), this);
}

gboolean GtkMainWindow::on_delete_event(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  WindowEvent event(WindowEvent::Kind::CloseRequested);
  // A refusal does not stop the loop, so later handlers still see the event. The flag is cleared
  // only afterwards, because handlers may ask who requested the close.
  for (auto& handler : window->handlers_) handler(event);
  window->close_asked_ = false;
  // TRUE stops GTK's default handling, which would destroy the window.
  if (event.close_prevented()) return TRUE;
  for (auto& handler : window->closing_handlers_) handler();
  return FALSE;
}

void GtkMainWindow::on_window_event(std::function<void(WindowEvent&)> handler) {
  handlers_.push_back(std::move(handler));
}

Outcome<GdkWindow*> GtkMainWindow::realized() const {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  if (gdk_window == nullptr) return Failure{"the window is not realized"};
  return gdk_window;
}

int GtkMainWindow::scale() const { return gtk_widget_get_scale_factor(GTK_WIDGET(window_)); }

Outcome<bool> GtkMainWindow::is_maximized() { return gtk_window_is_maximized(window_) != FALSE; }

Outcome<std::optional<Monitor>> GtkMainWindow::current_monitor() {
  auto gdk_window = realized();
  if (!gdk_window) return Failure{gdk_window.error()};
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gdk_window.value());
  // No monitor is an empty success, unlike the failure for an unrealized window.
  if (monitor == nullptr) return std::optional<Monitor>{};
  return std::optional<Monitor>{monitor_geometry(monitor)};
}

Outcome<std::optional<Monitor>> GtkMainWindow::primary_monitor() {
  GdkMonitor* monitor = gdk_display_get_primary_monitor(gtk_widget_get_display(GTK_WIDGET(window_)));
  if (monitor == nullptr) return std::optional<Monitor>{};
  return std::optional<Monitor>{monitor_geometry(monitor)};
}

Outcome<Nothing> GtkMainWindow::center() {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
  GdkMonitor* monitor = gdk_display_get_n_monitors(display) > 0 ? gdk_display_get_monitor(display, 0) : nullptr;
  if (monitor == nullptr) {
    // Nothing to measure against: let the window system place it centred.
    gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
    return Nothing{};
  }
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  int width = 0;
  int height = 0;
  gtk_window_get_size(window_, &width, &height);
  // Both sizes are in GTK units, so no scaling is needed. An 800-wide window on a 1920-wide
  // monitor starting at x=1920 goes to 1920 + 560 = 2480.
  gtk_window_move(window_, area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
  return Nothing{};
}

Outcome<PhysicalPosition> GtkMainWindow::outer_position() {
  auto gdk_window = realized();
  if (!gdk_window) return Failure{gdk_window.error()};
  GdkRectangle frame;
  // Frame extents include the window manager's decorations where these are known.
  gdk_window_get_frame_extents(gdk_window.value(), &frame);
  return PhysicalPosition{frame.x * scale(), frame.y * scale()};
}

Outcome<PhysicalSize> GtkMainWindow::outer_size() {
  auto gdk_window = realized();
  if (!gdk_window) return Failure{gdk_window.error()};
  GdkRectangle frame;
  gdk_window_get_frame_extents(gdk_window.value(), &frame);
  return PhysicalSize{static_cast<std::uint32_t>(frame.width * scale()),
                      static_cast<std::uint32_t>(frame.height * scale())};
}

Outcome<Nothing> GtkMainWindow::set_size(PhysicalSize size) {
  int factor = scale();
  // Division truncates, so 1 / 2 would give 0; GTK requires at least 1.
  gtk_window_resize(window_, std::max(1, static_cast<int>(size.width) / factor),
                    std::max(1, static_cast<int>(size.height) / factor));
  return Nothing{};
}

Outcome<Nothing> GtkMainWindow::set_position(PhysicalPosition position) {
  int factor = scale();
  gtk_window_move(window_, position.x / factor, position.y / factor);
  return Nothing{};
}

Outcome<Nothing> GtkMainWindow::close() {
  // The window gets its close request on a later turn of the main loop.
  close_asked_ = true;
  gtk_window_close(window_);
  return Nothing{};
}

}  // namespace folvaren
