#pragma once
// How much of the page in the preview is held back, and why. After the
// editor was restarted because a page kept it from answering, the preview's
// documents are served without the page's scripts; a page that stops the
// editor again even so is shown further held: its blocks as placeholders,
// without its markup and styles. The author lifts the hold.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace folvaren {

class PreviewHold {
 public:
  enum class Level { kNone, kScripts, kPage };
  enum class Cause { kNone, kHung, kSlow, kMemory, kLost, kAsked };

  // The editor was restarted for `cause`: the page its preview showed then
  // (as showing() last named it) is to blame, its scripts are held, and,
  // when they were held already, the page too.
  void restarted(Cause cause);
  // The editor asks to hold the page's scripts (it keeps reloading itself).
  void hold_scripts();
  // The author asks to see the page as written.
  void lift();
  // The editor names the page its preview shows now (its title and file, as
  // the editor words it).
  void showing(std::string_view page);

  Level level() const { return level_; }
  bool scripts_held() const { return level_ != Level::kNone; }
  // {"held": "none"|"scripts"|"page", "cause": "hung"|"slow"|"memory"|"lost"|
  // "asked"|null, "page": the page shown when the editor was restarted, or
  // null}.
  nlohmann::json to_json() const;

  // The longest page name kept, in bytes (a title comes from the page file).
  static constexpr std::size_t kMaxPageBytes = 300;

 private:
  Level level_ = Level::kNone;
  Cause cause_ = Cause::kNone;
  std::string showing_;
  std::string blamed_;
};

}  // namespace folvaren
