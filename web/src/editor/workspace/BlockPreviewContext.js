import { createContext, useContext } from 'react';

// setBlockPreview(element or null): what the sidebar shows of the block type
// being edited. Outside the workspace frame it does nothing.
/** @type {import('react').Context<(preview: object | null) => void>} */
export const BlockPreviewContext = createContext(() => {});

export const useSetBlockPreview = () => useContext(BlockPreviewContext);
