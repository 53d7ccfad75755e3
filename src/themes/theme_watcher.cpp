#include "themes/theme_watcher.h"

namespace folvaren {

struct ThemeWatcher::State {};

ThemeWatcher::ThemeWatcher() : state(std::make_unique<State>()) {}
ThemeWatcher::~ThemeWatcher() = default;

Outcome<Nothing> watch_theme(ThemeWatcher&, const AppPaths&, EventEmitter&, const std::string&) { return Nothing{}; }

}  // namespace folvaren
