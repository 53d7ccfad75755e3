#pragma once
// Window "main" as the rest of the program sees it (shell/window.h).
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/window.h"

namespace folvaren {

class GtkMainWindow : public Window {
 public:
  GtkMainWindow(std::string label, GtkWindow* window);

  const std::string& label() const override { return label_; }
  Outcome<bool> is_maximized() override;
  Outcome<std::optional<Monitor>> current_monitor() override;
  Outcome<std::optional<Monitor>> primary_monitor() override;
  Outcome<Nothing> center() override;
  Outcome<PhysicalPosition> outer_position() override;
  Outcome<PhysicalSize> outer_size() override;
  Outcome<Nothing> set_size(PhysicalSize size) override;
  Outcome<Nothing> set_position(PhysicalPosition position) override;
  Outcome<Nothing> close() override;
  void on_window_event(std::function<void(WindowEvent&)> handler) override;

  GtkWindow* gtk_window() const { return window_; }
  // Called before a close goes ahead (window-state saving).
  void on_closing(std::function<void()> handler) { closing_handlers_.push_back(std::move(handler)); }
  // While its handlers run: whether the close request came from close()
  // (the program's own), not from the window manager.
  bool close_asked_by_program() const { return close_asked_; }

 private:
  static gboolean on_delete_event(GtkWidget* widget, GdkEvent* event, gpointer self);
  Outcome<GdkWindow*> realized() const;
  int scale() const;

  std::string label_;
  GtkWindow* window_;
  std::vector<std::function<void(WindowEvent&)>> handlers_;
  std::vector<std::function<void()>> closing_handlers_;
  bool close_asked_ = false;
};

}  // namespace folvaren
