// The start-up floor: the least a GTK 3 + WebKitGTK 4.1 program does to show a
// page from its own URI scheme and start a web worker. One window, one web
// view, the scheme "floor" serving a small page and the worker's script from
// memory. The page reports its timings as our application's timing hook does
// (one "startup-timing {json}" line on standard output: navigation start as
// an epoch time in ms, first paint and ready in ms after it); then the program
// quits. "ready" is the worker's first answer arriving in the page.
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char kPage[] =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>floor</title></head>"
    "<body><div id=\"root\">Loading</div>"
    "<script type=\"module\">"
    "const worker = new Worker('./worker.js', { type: 'module' });"
    "worker.onmessage = (event) => {"
    "  document.getElementById('root').textContent = event.data;"
    "  performance.mark('folvaren:startup-ready');"
    "};"
    "worker.postMessage('ready');"
    "</script></body></html>";

static const char kWorker[] = "self.onmessage = (event) => self.postMessage(event.data);";

// The same observer our application injects when its timing hook is on.
static const char kReporter[] =
    "(() => {"
    "  const documentStarted = performance.now(); let paint; let ready;"
    "  const send = () => {"
    "    if (paint === undefined || ready === undefined) return;"
    "    window.webkit.messageHandlers.startupTiming.postMessage(JSON.stringify({"
    "      navigationStart: performance.timeOrigin, documentStarted,"
    "      firstPaint: paint, ready }));"
    "  };"
    "  new PerformanceObserver((list) => {"
    "    for (const entry of list.getEntries()) {"
    "      if (paint === undefined) { paint = entry.startTime; send(); }"
    "    }"
    "  }).observe({ type: 'paint', buffered: true });"
    "  new PerformanceObserver((list) => {"
    "    for (const entry of list.getEntries()) {"
    "      if (entry.name === 'folvaren:startup-ready' && ready === undefined) { ready = entry.startTime; send(); }"
    "    }"
    "  }).observe({ type: 'mark', buffered: true });"
    "})();";

static void serve(WebKitURISchemeRequest* request, gpointer unused) {
  (void)unused;
  const char* path = webkit_uri_scheme_request_get_path(request);
  const char* body = kPage;
  const char* type = "text/html";
  if (path != NULL && strcmp(path, "/worker.js") == 0) {
    body = kWorker;
    type = "text/javascript";
  }
  GInputStream* stream = g_memory_input_stream_new_from_data(body, (gssize)strlen(body), NULL);
  webkit_uri_scheme_request_finish(request, stream, (gint64)strlen(body), type);
  g_object_unref(stream);
}

static void on_timing(WebKitUserContentManager* manager, WebKitJavascriptResult* result, gpointer unused) {
  (void)manager;
  (void)unused;
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  char* text = jsc_value_to_string(value);
  printf("startup-timing %s\n", text);
  fflush(stdout);
  g_free(text);
  gtk_main_quit();
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "floor", serve, NULL, NULL);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "floor");

  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(manager, "startupTiming");
  g_signal_connect(manager, "script-message-received::startupTiming", G_CALLBACK(on_timing), NULL);
  WebKitUserScript* reporter = webkit_user_script_new(kReporter, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
  webkit_user_content_manager_add_script(manager, reporter);
  webkit_user_script_unref(reporter);

  WebKitWebView* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", manager, NULL));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  printf("startup-load %.3f\n", (double)g_get_real_time() / 1000.0);
  webkit_web_view_load_uri(view, "floor://localhost/index.html");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
