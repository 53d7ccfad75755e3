import { COMMAND, SERVICE } from '../../platform/names.js';

// The editor's access to the native commands. Each member calls one command
// and returns its promise as it is, so a failure reaches the caller as a
// rejection carrying the command's failure text.
export function createBackendApi(invoke, getVersion) {
  return Object.freeze({
    cancelExit: () => invoke(COMMAND.cancelExit),
    colocateMedia: (transfers) => invoke(COMMAND.colocateMedia, { transfers }),
    confirmExit: () => invoke(COMMAND.confirmExit),
    // The answer maps each path to its time; 0 (or no member) means missing.
    fileExists: (path) =>
      invoke(COMMAND.getFilesModTime, { filePaths: [path] }).then((times) => {
        const [time] = Object.values(times ?? {});
        return time !== undefined && time !== 0;
      }),
    getActiveCspHosts: () => invoke(COMMAND.getActiveCspHosts),
    getFilesModifiedTime: (paths) => invoke(COMMAND.getFilesModTime, { filePaths: paths }),
    getInstallConfigModTime: () => invoke(COMMAND.installConfigMtime),
    getThemesDir: () => invoke(COMMAND.getThemesDir),
    getVersion: () => getVersion(),
    listDirectory: (path) => invoke(COMMAND.listDirectory, { path }),
    listThemeFiles: () => invoke(COMMAND.listThemeFiles),
    newDefinition: () => invoke(COMMAND.newDef),
    openFile: (path) => invoke(COMMAND.openFile, { filePath: path }),
    openTemplate: (name) => invoke(COMMAND.openTemplate, { name }),
    // Whether the shell holds the preview's page scripts (it restarted the
    // editor after the page stopped it answering, or the editor asked it to:
    // holdPreviewScripts), and lifting that hold for the preview's next
    // document (runPreviewScripts).
    holdPreviewScripts: () => invoke(SERVICE.previewHoldScripts),
    previewScriptsHeld: () => invoke(SERVICE.previewScriptsHeld),
    // How much of the preview's page the shell holds, why, and which page it
    // blames: {held: "none"|"scripts"|"page", cause, page}.
    previewHold: () => invoke(SERVICE.previewHold),
    // Names the page the preview shows now, for the shell to blame should it
    // stop the editor.
    previewShowing: (page) => invoke(SERVICE.previewShowing, { page }),
    publish: (data, path) => invoke(COMMAND.publish, { data, filePath: path }),
    readInstallConfig: () => invoke(COMMAND.readInstallConfig),
    readThemeFile: (theme) => invoke(COMMAND.readThemeFile, { theme }),
    // Where each path really leads, every symbolic link followed (the shell's
    // real-path service): a list of the same length, null where a path names
    // nothing or cannot be examined.
    realPaths: (paths) => invoke(SERVICE.realPaths, { paths }),
    // The shell's media server: registerMedia answers {address, size}, the
    // address the preview and the forms show the file by (it serves that
    // file alone, read as it is shown); releaseMedia ends every address
    // given out, as another page comes. A file above the medium limit is
    // refused by its size, as the file commands refuse one.
    registerMedia: (path) => invoke(SERVICE.mediaRegister, { path }),
    releaseMedia: () => invoke(SERVICE.mediaRelease),
    removeFiles: (paths) => invoke(COMMAND.removeFiles, { filePaths: paths }),
    runPreviewScripts: () => invoke(SERVICE.previewRunScripts),
    saveDefinition: (data, path) => invoke(COMMAND.saveDef, { data, filePath: path }),
    updateCspHosts: (urls) => invoke(COMMAND.updateCspHosts, { urls }),
    watchTheme: (theme) => invoke(COMMAND.watchTheme, { theme }),
  });
}
