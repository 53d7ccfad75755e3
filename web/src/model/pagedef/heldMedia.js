// Media paths the editor holds without using them. A page file may name any
// file as its media, and whatever the preview shows can be read by the page
// and whatever is published gets copied: so a path that leads outside the
// page's folder is neither read, shown, copied nor published. The page keeps
// its text, though, and writes it back unchanged when it is saved. While the
// page is edited such a path is this prefix followed by the stored text.
const HELD_PREFIX = '__NOT_LOADED__:';

/** @param {string} text the path text as the page file stores it */
export const heldMediaPath = (text) => `${HELD_PREFIX}${text}`;

/** @param {unknown} value */
export const isHeldMediaPath = (value) => typeof value === 'string' && value.startsWith(HELD_PREFIX);

// The text a page file stores for a media value: a held path's own text,
// anything else as it is.
/** @param {string} value */
export const storedMediaText = (value) => (isHeldMediaPath(value) ? value.slice(HELD_PREFIX.length) : value);
