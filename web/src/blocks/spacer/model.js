// Spacer: empty space of a given height between blocks.
import { BaseAdaptor } from '../shared/adaptor.js';

export const role = 'spacer';
export const defaultTypes = Object.freeze({ spacer: 'spacer' });

// The form's starting values besides `type`.
export const defaults = Object.freeze({ height: 32 });

// The height a stored block without one renders with, in pixels.
const RENDERED_HEIGHT = 12;

// A stored height that is no number (an empty text, say) would give the
// page invalid CSS; it renders as a block without a height.
function renderedHeight(height) {
  if (typeof height === 'number') return Number.isFinite(height) ? height : RENDERED_HEIGHT;
  if (typeof height === 'string' && height.trim() !== '' && Number.isFinite(Number(height))) return height.trim();
  return RENDERED_HEIGHT;
}

export class Adaptor extends BaseAdaptor {
  data(block, publish) {
    return { height: `${renderedHeight(block.height)}px`, id: block.id, publish };
  }
}
