#pragma once
// The running application as command bodies and the set-up step see it:
// its folders, its shared records, its windows, and events to the page.
#include <string>

#include "app/shared_state.h"
#include "base/app_paths.h"
#include "base/event_emitter.h"
#include "shell/window.h"

namespace folvaren {

class RunningApp : public EventEmitter {
 public:
  virtual const AppPaths& paths() const = 0;
  virtual SharedState& state() = 0;
  // The window with that label, or nullptr.
  virtual Window* get_window(const std::string& label) = 0;
};

}  // namespace folvaren
