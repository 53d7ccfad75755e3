import { COMMAND, SERVICE } from '../../platform/names.js';
import { ReadLimitError } from './fileTooLarge.js';

// Media are read a piece of this many bytes at a time: every answer of the
// native side is copied several times on its way to the editor, and a piece
// makes that a few megabytes where a whole video would make it gigabytes. A
// multiple of 3, so that the pieces' Base64 texts join into the whole's.
export const MEDIA_PIECE_BYTES = 6 * 1024 * 1024;
const PIECE_TEXT_LENGTH = (MEDIA_PIECE_BYTES / 3) * 4;

// The whole file in Base64, read piece by piece until a piece comes short.
// Past `maxBytes` (to within a piece) only whether the file goes on is
// asked: then the read fails with a ReadLimitError.
async function readBase64InPieces(invoke, path, maxBytes) {
  const pieces = [];
  for (let offset = 0; ; offset += MEDIA_PIECE_BYTES) {
    if (offset >= maxBytes) {
      const more = await invoke(COMMAND.openFileB64, { filePath: path, offset, length: 3 });
      if (more !== '') throw new ReadLimitError(maxBytes);
      return pieces.join('');
    }
    const piece = await invoke(COMMAND.openFileB64, { filePath: path, offset, length: MEDIA_PIECE_BYTES });
    pieces.push(piece);
    if (typeof piece !== 'string' || piece.length < PIECE_TEXT_LENGTH) return pieces.join('');
  }
}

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
    openFileAsBase64: (path, maxBytes = Infinity) => readBase64InPieces(invoke, path, maxBytes),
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
    removeFiles: (paths) => invoke(COMMAND.removeFiles, { filePaths: paths }),
    runPreviewScripts: () => invoke(SERVICE.previewRunScripts),
    saveDefinition: (data, path) => invoke(COMMAND.saveDef, { data, filePath: path }),
    updateCspHosts: (urls) => invoke(COMMAND.updateCspHosts, { urls }),
    watchTheme: (theme) => invoke(COMMAND.watchTheme, { theme }),
  });
}
