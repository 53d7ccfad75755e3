#pragma once
// File and message dialogs of the dialog service. Each answers through its
// responder once the user has chosen.
#include <gtk/gtk.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/services/service_dispatcher.h"
#include "bridge/command_call.h"

namespace folvaren {

// options: {title, defaultPath, filters: [{name, extensions}]}; answers the
// chosen path or null.
void show_file_dialog(GtkWindow* parent, bool save, const nlohmann::json& options,
                      std::shared_ptr<Responder> responder);

// args: {message, title, kind: "info" | "warning" | "error"}; answers null for
// Ok, otherwise whether the user agreed.
void show_message_dialog(GtkWindow* parent, MessageButtons buttons, const nlohmann::json& args,
                         std::shared_ptr<Responder> responder);

}  // namespace folvaren
