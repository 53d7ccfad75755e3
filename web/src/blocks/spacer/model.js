// Spacer: empty space of a given height between blocks.
import { BaseAdaptor } from '../shared/adaptor.js';

export const role = 'spacer';
export const defaultTypes = Object.freeze({ spacer: 'spacer' });

// The form's starting values besides `type`.
export const defaults = Object.freeze({ height: 32 });

// The height a stored block without one renders with, in pixels.
const RENDERED_HEIGHT = 12;

export class Adaptor extends BaseAdaptor {
  data(block, publish) {
    return { height: `${block.height ?? RENDERED_HEIGHT}px`, id: block.id, publish };
  }
}
