// Page footer: the one block of Markdown text at the bottom of the page.
import { TextAdaptor } from '../shared/textAdaptor.js';

export const role = 'footer';
export const defaultTypes = Object.freeze({ footer: 'footer' });

// The form's starting values besides `type`.
export const defaults = Object.freeze({ content: '' });

export const Adaptor = TextAdaptor;
