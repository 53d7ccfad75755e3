/*
 * Decides by fixed lists which shell services the web interface may call. The window and origin
 * are checked before the command, so a call from elsewhere is refused whatever it names. Plain
 * commands are then looked up in kGranted, store commands in kStoreOperations.
 */
#include "app/service_commands.h"

#include <algorithm>

namespace folvaren::service {
namespace {

// clang-format off
constexpr std::string_view kGranted[] = {
    kAppVersion,      kAppName,       kAppIdentifier,       kDialogOpen,         kDialogSave,
    kDialogMessage,   kDialogAsk,     kDialogConfirm,       kEventEmit,          kOpenUrl,
    kOpenPath,        kRevealItem,    kRealPaths,           kProcessExit,        kProcessRestart,     kWindowSetTitle,
    kPreviewScriptsHeld, kPreviewRunScripts, kPreviewHoldScripts, kPreviewHold, kPreviewShowing,
    kSessionWrite,    kSessionRead,        kMediaRegister,      kMediaRelease,
    kWindowTitle,     kWindowIsMaximized, kWindowInnerSize, kWindowOuterSize,    kWindowOuterPosition,
    kWindowScaleFactor, kWindowRequestClose,
};
// clang-format on

}  // namespace

bool is_granted(std::string_view command, std::string_view window_label, bool own_origin) {
  if (window_label != "main" || !own_origin) return false;
  // Store commands share a prefix and are judged by the rest of the name, which must equal a
  // listed operation exactly; they need no entry in kGranted.
  if (command.starts_with(kStorePrefix)) {
    auto operation = command.substr(kStorePrefix.size());
    return std::find(std::begin(kStoreOperations), std::end(kStoreOperations), operation) != std::end(kStoreOperations);
  }
  return std::find(std::begin(kGranted), std::end(kGranted), command) != std::end(kGranted);
}

std::string_view not_allowed_prefix() { return "Command not allowed: "; }

}  // namespace folvaren::service
