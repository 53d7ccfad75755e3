import { createContext, useContext } from 'react';

// setBlockPreview(element or null): what the sidebar shows of the block type
// being edited. Outside the workspace frame it does nothing.
export const BlockPreviewContext = createContext(() => {});

export const useSetBlockPreview = () => useContext(BlockPreviewContext);
