// The block forms as the workspace and sidebar use them.
export { FormStateProvider, useFormState } from './FormStateProvider.jsx';
export { BlockView } from './BlockView.jsx';
export { useBlockView } from './useBlockView.js';
export { useBlockSenders } from './useBlockSenders.js';
export { createBrowseFile } from './browseFile.js';
export { AddBlockList } from './list/AddBlockList.jsx';
