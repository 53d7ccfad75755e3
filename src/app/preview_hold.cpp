/*
 * Tracks a hold that climbs from none to scripts to page with each restart and drops back only
 * through lift(). showing() records the current page as it changes, and the moment a hold begins
 * or rises that name is copied to blamed_, so later page changes do not alter the blame.
 */
#include "app/preview_hold.h"

#include "base/file_text.h"

namespace folvaren {
namespace {

const char* cause_name(PreviewHold::Cause cause) {
  switch (cause) {
    case PreviewHold::Cause::kHung: return "hung";
    case PreviewHold::Cause::kSlow: return "slow";
    case PreviewHold::Cause::kMemory: return "memory";
    case PreviewHold::Cause::kLost: return "lost";
    case PreviewHold::Cause::kAsked: return "asked";
    case PreviewHold::Cause::kNone: break;
  }
  return nullptr;
}

// At most `max` bytes, cut at a character boundary.
std::string shortened(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  // text[end] is the first byte dropped; while it is a UTF-8 continuation byte the cut would split
  // a character.
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

}  // namespace

void PreviewHold::restarted(Cause cause) {
  level_ = level_ == Level::kNone ? Level::kScripts : Level::kPage;
  cause_ = cause;
  blamed_ = showing_;
}

void PreviewHold::hold_scripts() {
  // An existing hold keeps its level, cause and blamed page.
  if (level_ == Level::kNone) {
    level_ = Level::kScripts;
    cause_ = Cause::kAsked;
    blamed_ = showing_;
  }
}

void PreviewHold::lift() {
  level_ = Level::kNone;
  cause_ = Cause::kNone;
  blamed_.clear();
}

void PreviewHold::showing(std::string_view page) {
  showing_ = is_valid_utf8(page) ? shortened(page, kMaxPageBytes) : std::string();
}

nlohmann::json PreviewHold::to_json() const {
  static constexpr const char* kLevels[] = {"none", "scripts", "page"};
  // The level indexes kLevels, so the names must stay in the order of the Level enumerators.
  nlohmann::json answer = {{"held", kLevels[static_cast<int>(level_)]}, {"cause", nullptr}, {"page", nullptr}};
  if (const char* cause = cause_name(cause_)) answer["cause"] = cause;
  if (level_ != Level::kNone && !blamed_.empty()) answer["page"] = blamed_;
  return answer;
}

}  // namespace folvaren
