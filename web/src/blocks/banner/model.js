// Banner: a full-page-width block of one Markdown text.
import { TextAdaptor } from '../shared/textAdaptor.js';

export const role = 'banner';
export const defaultTypes = Object.freeze({ banner: 'banner' });

// The form's starting values besides `type`.
export const defaults = Object.freeze({ content: '' });

export const Adaptor = TextAdaptor;
