// Sizes and colours of the toolbar.
export const TOOLBAR_ICON_COLOUR = '#f5f5f5';
export const SPLIT_ICON_COLOUR = '#eee';
export const DEFAULT_TOOLBAR_HEIGHT = 38;

export const toolbarHeightOf = (view) => view?.toolbar?.height ?? DEFAULT_TOOLBAR_HEIGHT;
