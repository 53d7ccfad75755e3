/*
 * Brings the program up: it builds the application context, hands it to a shell, runs the shell
 * until it ends and then stops the theme watch. run_application fixes that order and gives the
 * shell setup_application as a callback. The template set and the theme watcher are held by shared
 * pointers in both the callback and run_application, so the watcher can still be stopped after the
 * run. A failed hosts step or window fit lets the start go on; the other failures checked in
 * run_application end in fatal_exit.
 */
#include "app/startup.h"

#include <pthread.h>

#include <exception>
#include <optional>

#include "app/app_context.h"
#include "app/close_handler.h"
#include "app/fatal.h"
#include "app/window_fitting.h"
#include "base/io_error.h"
#include "base/log.h"
#include "bridge/handle_command.h"
#include "commands/install_config.h"
#include "csp/hosts.h"
#include "themes/themes.h"

namespace folvaren {
namespace {

constexpr std::size_t kContextStackSize = std::size_t{8} * 1024 * 1024;
// Linux accepts thread names of at most 15 characters plus the terminator. This one uses all 15; a
// longer one would be refused and the thread would keep its inherited name.
constexpr const char* kContextThreadName = "gen-app-context";

struct ContextJob {
  std::optional<AppContext> context;
};

// Catches everything, because an exception leaving a thread's start function would end the process
// through std::terminate. An empty context reports the failure to the waiting thread instead.
void* build_context_on_thread(void* raw) {
  pthread_setname_np(pthread_self(), kContextThreadName);
  auto* job = static_cast<ContextJob*>(raw);
  try {
    job->context = build_app_context();
  } catch (...) {
    job->context.reset();
  }
  return nullptr;
}

AppContext build_context_with_large_stack() {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  int rc = pthread_attr_setstacksize(&attr, kContextStackSize);
  // The job lives in this stack frame while the new thread writes to it, so the join must come
  // before the context is read.
  ContextJob job;
  pthread_t thread{};
  // The pthread calls return their error code rather than setting errno, so rc carries the first
  // failure past the clean-up of the attributes.
  if (rc == 0) rc = pthread_create(&thread, &attr, build_context_on_thread, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) fatal_exit("unable to create thread with 8MiB stack: " + io_error_text(rc));
  pthread_join(thread, nullptr);
  if (!job.context) fatal_exit("the generated application context failed during its creation");
  return std::move(*job.context);
}

}  // namespace

SetupSteps SetupSteps::standard() {
  return SetupSteps{
      [](const AppPaths& paths) { return folvaren::install_themes(paths); },
      [](Window& window) { return fit_window_to_monitor(window); },
  };
}

Outcome<Nothing> setup_application(RunningApp& app, std::shared_ptr<TemplateSet> templates,
                                   std::shared_ptr<ThemeWatcher> theme_watcher, const SetupSteps& steps) {
  // Comes first so that a failure returns before any record is registered or the window is
  // touched.
  auto installed = steps.install_themes(app.paths());
  if (!installed) return installed;
  app.state().manage(std::move(templates));
  app.state().manage(std::move(theme_watcher));
  Window* main_window = app.get_window("main");
  if (main_window == nullptr) fatal_exit("window \"main\" does not exist after start-up");
  install_close_handler(*main_window, app);
  auto fitted = steps.fit_window(*main_window);
  if (!fitted) {
    log_error("Failed to position window: " + fitted.error());
  }
  return Nothing{};
}

int run_application(const ShellFactory& make_shell) {
  AppContext context = build_context_with_large_stack();

  // A hosts file of the older form keeps no ports: the installer's map
  // servers name them where they can.
  const AppPaths paths = AppPaths::from_environment();
  // Must run before the context is moved into the shell. On failure the context keeps the policy
  // and map servers it was built with.
  auto hosts = apply_csp_hosts(context.content_security_policy, paths, install_server_urls(paths));
  if (hosts) {
    context.content_security_policy = std::move(hosts.value().policy);
    context.map_servers = std::move(hosts.value().servers);
  }

  auto templates = std::make_shared<TemplateSet>(load_templates());
  auto theme_watcher = std::make_shared<ThemeWatcher>();

  std::unique_ptr<ShellBuilder> shell = make_shell();
  shell->add_service(DialogServiceSettings{});
  shell->add_service(OpenerServiceSettings{});
  shell->add_service(ProcessServiceSettings{});
  shell->add_service(StoreServiceSettings{});
  shell->add_service(WindowStateServiceSettings{});
  shell->set_command_handler(&handle_command);
  shell->set_setup(
      [templates, theme_watcher](RunningApp& app) { return setup_application(app, templates, theme_watcher); });

  auto ran = shell->run(std::move(context));
  // The notifier thread emits through the shell: end it before the shell goes.
  stop_theme_watch(*theme_watcher);
  if (!ran) fatal_exit("error while running application: " + ran.error());
  return 0;
}

}  // namespace folvaren
