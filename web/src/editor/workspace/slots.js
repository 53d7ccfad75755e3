// Mount points for the parts of the editor that plug into the workspace:
// the document flows behind the toolbar's page buttons, the exit handshake,
// the sidebar's block forms, the code editor pane and the page-options
// dialog. Each defaults to a stand-in that does nothing, so the workspace
// runs without the part; the part's module is wired here when it lands.

// ({appState, definition, backend, t, notify, openConfirm, sendToModel, ...})
// -> {newPage(unsaved), open(), save(definition), saveAs(definition),
//     publish(definition), publishAs(definition)}; a missing one is a no-op.
const useNoDocumentFlows = () => NO_FLOWS;
const NO_FLOWS = Object.freeze({});

// ({flows, t}) installs the handler that asks before the window closes.
const useNoExitHandshake = () => {};

// ({t, open, closeSidebar, ...}) -> {SidebarContent, onAddBlock(), formHasChanges,
//     previewHandlers, setFormValues?, closeForm?}; the sidebar's content and
//     the form state behind it.
const useNoBlockForms = () => NO_FORMS;
const NO_FORMS = Object.freeze({ SidebarContent: null, onAddBlock: () => {}, formHasChanges: false, previewHandlers: {} });

// ({themesDir, notify, ready}) -> {loadThemeCss(name, forced), watchTheme(name)}
// or null: the page theme's CSS and live watch.
const useNoPageThemes = () => null;

export const defaultSlots = Object.freeze({
  usePageThemes: useNoPageThemes,
  useDocumentFlows: useNoDocumentFlows,
  useExitHandshake: useNoExitHandshake,
  useBlockForms: useNoBlockForms,
  // Components: ({t, open, onClose, ...}) for the dialog; ({t}) for the pane.
  CodeEditor: null,
  PageOptionsDialog: null,
});
