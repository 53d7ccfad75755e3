// Blocks made of one Markdown text: banner, centred text, footer.
import { BaseAdaptor } from './base.js';

class TextAdaptor extends BaseAdaptor {
  data(block, publish) {
    return { content: this.markdown.block(block.content ?? ''), id: block.id, publish };
  }
}

export class BannerAdaptor extends TextAdaptor {
  static role = 'banner';
}

export class CentredAdaptor extends TextAdaptor {
  static role = 'centred';
}

export class FooterAdaptor extends TextAdaptor {
  static role = 'footer';
}
