/* A stand-in desktop file manager for the whole-app tests: owns
 * org.freedesktop.FileManager1 on the session bus and appends the addresses
 * of every ShowItems call, one a line, to a file.
 *
 *   fake-file-manager RECORD_FILE      (prints "ready" once it owns the name)
 */
#include <gio/gio.h>
#include <stdio.h>

/* Both methods take the same arguments, a list of addresses and a startup id, which lets on_call
   unpack either with one format string. */
static const char *introspection =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowItems'><arg type='as' name='uris' direction='in'/>"
    "<arg type='s' name='startupId' direction='in'/></method>"
    "<method name='ShowFolders'><arg type='as' name='uris' direction='in'/>"
    "<arg type='s' name='startupId' direction='in'/></method>"
    "</interface></node>";

static const char *record_path;
static GDBusNodeInfo *node_info;
static GMainLoop *main_loop;

/* Serves both methods; each line in the record starts with the method's name. GDBus checks the
   arguments against the introspection data first, so the format below fits. */
static void on_call(GDBusConnection *connection, const gchar *sender, const gchar *path, const gchar *interface,
                    const gchar *method, GVariant *parameters, GDBusMethodInvocation *invocation, gpointer data) {
  (void)connection;
  (void)sender;
  (void)path;
  (void)interface;
  (void)data;
  GVariantIter *uris = NULL;
  const gchar *startup = NULL;
  const gchar *uri = NULL;
  /* The "&s" string is borrowed from parameters and must not be freed, while the iterator is owned
     here and freed below. */
  g_variant_get(parameters, "(as&s)", &uris, &startup);
  FILE *out = fopen(record_path, "a");
  while (g_variant_iter_next(uris, "&s", &uri)) {
    if (out) fprintf(out, "%s %s\n", method, uri);
  }
  /* Closing before the reply puts the lines in the file by the time the caller gets its answer. If
     the file could not be opened, the call is still answered. */
  if (out) fclose(out);
  g_variant_iter_free(uris);
  g_dbus_method_invocation_return_value(invocation, NULL);
}

static const GDBusInterfaceVTable vtable = {on_call, NULL, NULL, {0}};

static void on_bus(GDBusConnection *connection, const gchar *name, gpointer data) {
  (void)name;
  (void)data;
  /* Runs once the bus connection exists but before the name is requested, so the object is there
     when callers first see the name. */
  g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1", node_info->interfaces[0], &vtable,
                                    NULL, NULL, NULL);
}

static void on_name(GDBusConnection *connection, const gchar *name, gpointer data) {
  (void)connection;
  (void)name;
  (void)data;
  printf("ready\n");
  /* Output to a pipe is buffered, so without the flush a waiting test would not see the line. */
  fflush(stdout);
}

static void on_lost(GDBusConnection *connection, const gchar *name, gpointer data) {
  (void)connection;
  (void)name;
  (void)data;
  /* Also called when the name cannot be obtained at all, for example without a session bus. */
  g_main_loop_quit(main_loop);
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: fake-file-manager RECORD_FILE\n");
    return 2;
  }
  record_path = argv[1];
  /* The callbacks use node_info and main_loop, so both are set before the name is requested. */
  node_info = g_dbus_node_info_new_for_xml(introspection, NULL);
  main_loop = g_main_loop_new(NULL, FALSE);
  g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE, on_bus, on_name,
                 on_lost, NULL, NULL);
  g_main_loop_run(main_loop);
  /* Reached only after on_lost has stopped the loop, hence the failure code. */
  return 1;
}
