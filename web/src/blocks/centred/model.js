// Centred content: a centre-aligned, fixed-width block of one Markdown text.
import { TextAdaptor } from '../shared/textAdaptor.js';

export const role = 'centred';
export const defaultTypes = Object.freeze({ centred: 'centred' });

// The form's starting values besides `type`.
export const defaults = Object.freeze({ content: '' });

export const Adaptor = TextAdaptor;
