// Page footer: the one block of Markdown text at the bottom of the page.
import { TextAdaptor } from '../shared/textAdaptor.js';

export const role = 'footer';
export const defaultTypes = Object.freeze({ footer: 'footer' });

// The form's starting values besides `type`.
export const defaults = Object.freeze({ content: '' });

// At most one per page, always its last block; `taken` refuses a second.
export const pinned = Object.freeze({ at: 'end', taken: 'Add block failed: page already has a footer' });

export const Adaptor = TextAdaptor;
