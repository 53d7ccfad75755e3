import { BaseAdaptor } from './base.js';

export class SpacerAdaptor extends BaseAdaptor {
  static role = 'spacer';

  data(block, publish) {
    return { height: `${block.height ?? 12}px`, id: block.id, publish };
  }
}
