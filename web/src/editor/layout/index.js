// The editor's screen pieces that the rest of the editor uses.
export { ConfirmProvider, ConfirmQuestion, useConfirm } from './ConfirmProvider.jsx';
export { DraggableDialog } from './DraggableDialog.jsx';
export { DraggablePaper } from './DraggablePaper.jsx';
export { useSnackbar } from './useSnackbar.js';
export { openLink, openAddress, linkKind } from './openLink.js';
export { suppressContextMenu } from './contextMenu.js';
export { Toolbar } from './Toolbar.jsx';
export { Sidebar, isBareSurface } from './Sidebar.jsx';
export { BlockPreview } from './BlockPreview.jsx';
export { SplitPane } from './SplitPane.jsx';
export { useSidebar } from './useSidebar.js';
