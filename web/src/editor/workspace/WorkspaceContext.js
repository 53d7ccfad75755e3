import { createContext } from 'react';
import { createAccessor } from '../context/accessors.js';

// What the workspace's parts read: {t, notices: {notify, notifyError, dismiss},
// openConfirm, sidebar: {sidebarOpen, openSidebar, closeSidebar}, modelReady,
// previewReady, toolbarHeight}.
export const WorkspaceContext = createContext(undefined);

export const useWorkspace = createAccessor(WorkspaceContext, 'useWorkspace');
