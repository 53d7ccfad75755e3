// Base of the block adaptors: each turns one block record into the data of
// its template and renders it. An adaptor is made for one configured block
// type identifier; `blockTypes` is the whole configured map.
import { mediaAddress } from '../../model/pagedef/media.js';

export const MEDIA_PLACEHOLDER = '{SRC}';

export class BaseAdaptor {
  // context: {handlebars, markdown, debug, mimeTypeOf, blockTypes}
  constructor(context, blockType) {
    this.handlebars = context.handlebars;
    this.markdown = context.markdown;
    this.debug = context.debug ?? (() => {});
    this.mimeTypeOf = context.mimeTypeOf;
    this.blockTypes = context.blockTypes ?? {};
    this.blockType = blockType;
    this.template = null;
  }

  setTemplate(text) {
    this.template = this.handlebars.compile(text);
  }

  setDebug(debug) {
    this.debug = debug;
  }

  toHtml(data, publish) {
    if (!data.id) this.debug(`[BaseAdaptor.toHtml] Missing block ID: ${JSON.stringify(data)}`);
    if (!this.template) throw new Error(`No template for block type ${this.blockType}`);
    return this.template({ block: !publish, ...data });
  }

  // The source written for a block's media file: the placeholder while
  // editing, the encoded relative path when publishing.
  mediaSource(src, publish) {
    return publish ? mediaAddress(src ?? '') : MEDIA_PLACEHOLDER;
  }

  convert(block, publish, mediaManager) {
    return this.toHtml(this.data(block, Boolean(publish), mediaManager), publish);
  }

  // eslint-disable-next-line no-unused-vars
  data(block, publish, mediaManager) {
    return { id: block.id, publish };
  }
}
