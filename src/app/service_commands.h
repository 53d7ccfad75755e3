#pragma once
// The shell's own services the web interface calls beside the 23 commands,
// and which of them the web interface of window "main" is granted.
#include <span>
#include <string_view>

#include "interface_names.h"

namespace folvaren::service {

// The service names (kAppVersion, kDialogOpen, kStorePrefix, kStoreOperations
// and the rest) come from interface/names.json, which the web interface reads
// too.

// True when `command` names a shell service (granted or not).
inline bool is_service_command(std::string_view command) { return command.starts_with("shell."); }

// Whether the web interface of window `window_label`, showing content of the
// application's own origin when `own_origin` is true, may call `command`.
bool is_granted(std::string_view command, std::string_view window_label, bool own_origin);

// The rejection text of a call without a grant.
std::string_view not_allowed_prefix();

}  // namespace folvaren::service
