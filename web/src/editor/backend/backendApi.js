// The editor's access to the native commands. Each member calls one command
// and returns its promise as it is, so a failure reaches the caller as a
// rejection carrying the command's failure text.
export function createBackendApi(invoke, getVersion) {
  return Object.freeze({
    cancelExit: () => invoke('cancel_exit'),
    colocateMedia: (transfers) => invoke('colocate_media', { transfers }),
    confirmExit: () => invoke('confirm_exit'),
    fileExists: (path) =>
      invoke('get_files_mod_time', { filePaths: [path] }).then((times) => times[0] !== 0),
    getActiveCspHosts: () => invoke('get_active_csp_hosts'),
    getFilesModifiedTime: (paths) => invoke('get_files_mod_time', { filePaths: paths }),
    getInstallConfigModTime: () => invoke('install_config_mtime'),
    getThemesDir: () => invoke('get_themes_dir'),
    getVersion: () => getVersion(),
    listDirectory: (path) => invoke('list_directory', { path }),
    listThemeFiles: () => invoke('list_theme_files'),
    newDefinition: () => invoke('new_def'),
    openFile: (path) => invoke('open_file', { filePath: path }),
    openFileAsBase64: (path) => invoke('open_file_b64', { filePath: path }),
    openTemplate: (name) => invoke('open_template', { name }),
    publish: (data, path) => invoke('publish', { data, filePath: path }),
    readInstallConfig: () => invoke('read_install_config'),
    readThemeFile: (theme) => invoke('read_theme_file', { theme }),
    removeFiles: (paths) => invoke('remove_files', { filePaths: paths }),
    saveDefinition: (data, path) => invoke('save_def', { data, filePath: path }),
    updateCspHosts: (urls) => invoke('update_csp_hosts', { urls }),
    watchTheme: (theme) => invoke('watch_theme', { theme }),
  });
}
