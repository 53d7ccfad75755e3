// The two Markdown additions: heading ids that scroll triggers name, and
// anchors whose id is a trigger id turned into click-trigger links.
import { HeadingCounters, headingId, headingSlug } from './headingIds.js';

const TAG = '[TriggerManager]';

// "<a", blank, id="X", optional further attributes, ">", text on one line, "</a>".
const TRIGGER_LINK = /^<a\s+id="([^"]*)"\s*([^>]*)>(.*?)<\/a>/;

export class TriggerManager {
  // getDefinition: returns the page definition whose triggers and actions
  // count (the document model's current one).
  /**
   * @param {object} [options]
   * @param {() => object} [options.getDefinition]
   * @param {(text: string) => void} [options.debug]
   */
  constructor({ getDefinition = () => ({}), debug = () => {} } = {}) {
    this.getDefinition = getDefinition;
    this.debug = debug;
    this.blockId = null;
    this.counters = new HeadingCounters();
  }

  setDefinitionSource(getDefinition) {
    this.getDefinition = getDefinition;
  }

  setBlockId(id) {
    this.blockId = id ?? null;
  }

  getBlockId() {
    return this.blockId;
  }

  resetHeadingIds() {
    this.counters.reset();
  }

  resetBlockHeadingIds(blockId) {
    this.counters.resetBlock(blockId);
  }

  interactions() {
    const def = this.getDefinition() ?? {};
    return { actions: def.actions ?? {}, triggers: def.triggers ?? {} };
  }

  headingId(html) {
    const slug = headingSlug(html);
    const blockId = this.blockId;
    if (!blockId) {
      this.debug(`${TAG} No block ID available for heading: ${html}`);
      return headingId(`fallback:${slug}`, slug, 1);
    }
    return headingId(blockId, slug, this.counters.take(blockId, slug));
  }

  checkScrollTriggers(id) {
    const { actions, triggers } = this.interactions();
    for (const [triggerId, trigger] of Object.entries(triggers)) {
      if (trigger?.origin === id && !Object.hasOwn(actions, trigger.action)) {
        this.debug(`${TAG} No action found for scroll trigger: ${triggerId}`);
      }
    }
  }

  triggerLinkMarkup({ triggerId, attributes, text }) {
    const { actions, triggers } = this.interactions();
    if (Object.hasOwn(actions, triggers[triggerId]?.action)) {
      return `<a id="${triggerId}" href="javascript:void(0)" ${attributes}>${text}</a>`;
    }
    this.debug(`${TAG} No action found for trigger ${triggerId}`);
    return `<a id="${triggerId}" ${attributes}>${text}</a>`;
  }

  // Adds the heading renderer and the inline extension "triggerLink" to a
  // private marked instance.
  installExtensions(marked) {
    const manager = this;
    marked.use({
      renderer: {
        heading({ tokens, depth }) {
          const text = this.parser.parseInline(tokens);
          const id = manager.headingId(text);
          manager.checkScrollTriggers(id);
          return `<h${depth} id="${id}">${text}</h${depth}>\n`;
        },
      },
      extensions: [
        {
          name: 'triggerLink',
          level: 'inline',
          start(src) {
            const at = src.indexOf('<a');
            return at < 0 ? undefined : at;
          },
          tokenizer(src) {
            const m = TRIGGER_LINK.exec(src);
            if (!m || !Object.hasOwn(manager.interactions().triggers, m[1])) return undefined;
            return { type: 'triggerLink', raw: m[0], triggerId: m[1], attributes: m[2], text: m[3] };
          },
          renderer(token) {
            return manager.triggerLinkMarkup(token);
          },
        },
      ],
    });
    return marked;
  }
}
