// Compiled templates and the block adaptors that render with them.
import Handlebars from 'handlebars';
import { DEFAULT_MIME_TYPES, mimeTypeForExtension } from '../pagedef/mimeTypes.js';
import { createAdaptors } from './adaptors.js';
import { registerHelpers } from './helpers.js';
import { createMarkdown } from './markdown.js';

const PAGE_TEMPLATES = ['head', 'page'];

export class TemplateManager {
  /**
   * @param {object} options
   * @param {import('../blockTypes/blockTypeRegistry.js').BlockTypeRegistry} options.typeRegistry
   * @param {Readonly<Record<string, string>>} [options.blockTypes]
   * @param {Readonly<Record<string, string>>} [options.mimeTypes]
   * @param {import('./triggerManager.js').TriggerManager} options.triggerManager
   * @param {(text: string) => void} [options.debug]
   */
  constructor({
    typeRegistry,
    blockTypes = typeRegistry.DEFAULT_BLOCK_TYPES,
    mimeTypes = DEFAULT_MIME_TYPES,
    triggerManager,
    debug = () => {},
  }) {
    this.typeRegistry = typeRegistry;
    this.blockTypes = blockTypes;
    this.triggerManager = triggerManager;
    this.handlebars = Handlebars.create();
    registerHelpers(this.handlebars);
    this.markdown = createMarkdown(triggerManager);
    this.templates = new Map();
    this.adaptors = createAdaptors(typeRegistry, blockTypes, {
      handlebars: this.handlebars,
      markdown: this.markdown,
      debug,
      mimeTypeOf: (ext) => mimeTypeForExtension(ext, mimeTypes),
    });
  }

  // texts: a Map or a record from template name to text. Names without a
  // template or an adaptor are ignored.
  compileTemplates(texts) {
    const entries = texts instanceof Map ? [...texts] : Object.entries(texts ?? {});
    for (const [name, text] of entries) {
      if (PAGE_TEMPLATES.includes(name)) {
        this.templates.set(name, this.handlebars.compile(text));
        continue;
      }
      for (const type of this.typeRegistry.typesSharingTemplate(name, this.blockTypes))
        this.adaptors.get(type)?.setTemplate(text);
    }
  }

  getTemplate(name) {
    return this.templates.get(name);
  }

  hasTemplates() {
    return PAGE_TEMPLATES.every((name) => this.templates.has(name));
  }

  setDebug(debug) {
    for (const adaptor of this.adaptors.values()) adaptor.setDebug(debug);
  }

  // A block's HTML; a type without an adaptor renders as empty text.
  renderBlock(block, publish = false, mediaManager = undefined) {
    const adaptor = this.adaptors.get(block?.type);
    if (!adaptor) return '';
    this.triggerManager.setBlockId(block.id);
    return adaptor.convert(block, publish, mediaManager);
  }

  renderHead(headData) {
    return this.renderWith('head', headData);
  }

  // {head, blocks, locale}
  renderPage(data) {
    return this.renderWith('page', data);
  }

  renderWith(name, data) {
    const template = this.templates.get(name);
    if (!template) throw new Error(`Template '${name}' is not loaded`);
    return template(data);
  }
}
