#pragma once
// The shell's own services the web interface calls beside the 23 commands,
// and which of them the web interface of window "main" is granted.
#include <span>
#include <string_view>

namespace folvaren::service {

// Application information
inline constexpr std::string_view kAppVersion = "shell.app.version";
inline constexpr std::string_view kAppName = "shell.app.name";
inline constexpr std::string_view kAppIdentifier = "shell.app.identifier";
// Dialogs
inline constexpr std::string_view kDialogOpen = "shell.dialog.open";
inline constexpr std::string_view kDialogSave = "shell.dialog.save";
inline constexpr std::string_view kDialogMessage = "shell.dialog.message";
inline constexpr std::string_view kDialogAsk = "shell.dialog.ask";
inline constexpr std::string_view kDialogConfirm = "shell.dialog.confirm";
// Events
inline constexpr std::string_view kEventEmit = "shell.event.emit";
// Opener
inline constexpr std::string_view kOpenUrl = "shell.opener.open_url";
inline constexpr std::string_view kOpenPath = "shell.opener.open_path";
inline constexpr std::string_view kRevealItem = "shell.opener.reveal_item_in_dir";
// Process
inline constexpr std::string_view kProcessExit = "shell.process.exit";
inline constexpr std::string_view kProcessRestart = "shell.process.restart";
// Key-value store: "shell.store." followed by the operation
inline constexpr std::string_view kStorePrefix = "shell.store.";
// Windows
inline constexpr std::string_view kWindowSetTitle = "shell.window.set_title";
inline constexpr std::string_view kWindowTitle = "shell.window.title";
inline constexpr std::string_view kWindowIsMaximized = "shell.window.is_maximized";
inline constexpr std::string_view kWindowInnerSize = "shell.window.inner_size";
inline constexpr std::string_view kWindowOuterSize = "shell.window.outer_size";
inline constexpr std::string_view kWindowOuterPosition = "shell.window.outer_position";
inline constexpr std::string_view kWindowScaleFactor = "shell.window.scale_factor";
inline constexpr std::string_view kWindowRequestClose = "shell.window.request_close";
// Window state: registered, granted to nobody
inline constexpr std::string_view kWindowStateSave = "shell.window_state.save";
inline constexpr std::string_view kWindowStateRestore = "shell.window_state.restore";

inline constexpr std::string_view kStoreOperations[] = {
    "load", "get", "set", "has", "delete", "clear", "reset", "keys", "values", "entries", "length", "save", "reload",
};

// True when `command` names a shell service (granted or not).
inline bool is_service_command(std::string_view command) { return command.starts_with("shell."); }

// Whether the web interface of window `window_label`, showing content of the
// application's own origin when `own_origin` is true, may call `command`.
bool is_granted(std::string_view command, std::string_view window_label, bool own_origin);

// The rejection text of a call without a grant.
std::string_view not_allowed_prefix();

}  // namespace folvaren::service
