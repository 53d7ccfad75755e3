#pragma once
// Stand-ins for the window shell: a window with scripted answers, a running
// application that records emitted events, and a responder that records the
// settlement of a call.
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/command_call.h"
#include "shell/running_app.h"

namespace folvaren::testing {

class FakeWindow : public Window {
 public:
  std::string name = "main";
  Outcome<bool> maximized = false;
  Outcome<std::optional<Monitor>> current = std::optional<Monitor>{};
  Outcome<std::optional<Monitor>> primary = std::optional<Monitor>{};
  Outcome<PhysicalPosition> position = PhysicalPosition{};
  Outcome<PhysicalSize> size = PhysicalSize{};
  Outcome<Nothing> resize_result = Nothing{};
  Outcome<Nothing> move_result = Nothing{};

  std::vector<std::string> calls;  // operations that change the window
  std::vector<PhysicalSize> sizes_set;
  std::vector<PhysicalPosition> positions_set;
  int centred = 0;
  int close_requests = 0;
  int closed = 0;

  const std::string& label() const override { return name; }
  Outcome<bool> is_maximized() override { return maximized; }
  Outcome<std::optional<Monitor>> current_monitor() override { return current; }
  Outcome<std::optional<Monitor>> primary_monitor() override { return primary; }
  Outcome<Nothing> center() override {
    ++centred;
    calls.push_back("center");
    return Nothing{};
  }
  Outcome<PhysicalPosition> outer_position() override { return position; }
  Outcome<PhysicalSize> outer_size() override { return size; }
  Outcome<Nothing> set_size(PhysicalSize s) override {
    calls.push_back("set_size");
    sizes_set.push_back(s);
    return resize_result;
  }
  Outcome<Nothing> set_position(PhysicalPosition p) override {
    calls.push_back("set_position");
    positions_set.push_back(p);
    return move_result;
  }
  // Behaves like the shell: a close request goes through the handlers first.
  Outcome<Nothing> close() override {
    ++close_requests;
    if (!request_close()) ++closed;
    return Nothing{};
  }
  void on_window_event(std::function<void(WindowEvent&)> handler) override { handlers.push_back(std::move(handler)); }

  // Delivers a close request as the user's close button does; true when a
  // handler kept the window open.
  bool request_close() {
    WindowEvent event(WindowEvent::Kind::CloseRequested);
    for (auto& handler : handlers) handler(event);
    return event.close_prevented();
  }

  std::vector<std::function<void(WindowEvent&)>> handlers;
};

class FakeApp : public RunningApp {
 public:
  explicit FakeApp(AppPaths app_paths = {}) : app_paths_(std::move(app_paths)) {}

  const AppPaths& paths() const override { return app_paths_; }
  SharedState& state() override { return state_; }
  Window* get_window(const std::string& label) override {
    return window_present && label == window.label() ? &window : nullptr;
  }
  void emit(const std::string& event, const nlohmann::json& payload) override {
    std::lock_guard lock(mutex_);
    events.emplace_back(event, payload);
  }

  FakeWindow window;
  bool window_present = true;
  std::vector<std::pair<std::string, nlohmann::json>> events;

 private:
  AppPaths app_paths_;
  SharedState state_;
  std::mutex mutex_;
};

class RecordingResponder : public Responder {
 public:
  void resolve(nlohmann::json value) override { settle(true, std::move(value)); }
  void reject(nlohmann::json value) override { settle(false, std::move(value)); }

  // Waits (at most a few seconds) for the settlement.
  bool wait() {
    std::unique_lock lock(mutex_);
    return settled_.wait_for(lock, std::chrono::seconds(5), [this] { return count > 0; });
  }

  int count = 0;
  bool ok = false;
  nlohmann::json value;

 private:
  void settle(bool success, nlohmann::json answer) {
    std::lock_guard lock(mutex_);
    ++count;
    if (count == 1) {
      ok = success;
      value = std::move(answer);
    }
    settled_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable settled_;
};

}  // namespace folvaren::testing
