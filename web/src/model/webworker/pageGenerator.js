// The owner of the page while the editor runs: applies every change under
// the page rules, keeps the definition, the blocks by identity and in page
// order, and renders what the preview must show.
//
// `pageDef` reads and holds the definition; `renderer` turns blocks and the
// head into HTML (see renderingAdapter.js). Both are given by the session.
import { BlockRegistry } from './blockRegistry.js';
import { PageBody, PageRuleError } from './pageBody.js';
import { RenderCache } from './renderCache.js';
import { blockSelector, responseRecord } from './responses.js';
import { withoutMapInteractions } from '../pagedef/interactions.js';

export const EMPTY_DEFINITION = 'Page generation failed, definition is empty';
export const REMOVE_FAILED = 'Failed to remove block';
export const END_OF_PAGE = 'Reached end of page';
export const TOP_OF_PAGE = 'Reached top of page';

const withoutSrc = ({ src, ...rest }) => rest;

export class PageGenerator {
  /**
   * @param {object} options
   * @param {import('../blockTypes/blockTypeRegistry.js').BlockTypeRegistry} options.typeRegistry
   * @param {Readonly<Record<string, string>>} options.types
   * @param {import('../pagedef/pageDef.js').PageDef} options.pageDef
   * @param {object} options.renderer
   * @param {(text: string) => void} [options.debug]
   * @param {(text: string) => void} [options.error]
   * @param {RenderCache} [options.cache]
   */
  constructor({
    typeRegistry,
    types,
    pageDef,
    renderer,
    debug = () => {},
    error = () => {},
    cache = new RenderCache(),
  }) {
    this.typeRegistry = typeRegistry;
    this.types = types;
    this.pageDef = pageDef;
    this.renderer = renderer;
    this.debug = debug;
    this.error = error;
    this.cache = cache;
    this.registry = new BlockRegistry({ debug });
    this.body = new PageBody(typeRegistry, types);
    // The head data of the last render; the whole body is rendered only
    // for answers that carry it.
    this.head = '';
  }

  definition() {
    return this.pageDef.getDefinition();
  }

  // ---- rendering ----

  interactionsOf(def) {
    return { actions: def?.actions ?? {}, triggers: def?.triggers ?? {} };
  }

  renderBlock(block, publish, def = this.definition()) {
    return this.cache.through(block, publish, this.interactionsOf(def), (b, p) => {
      // A whole block always renders from its first heading on, so its
      // heading ids do not depend on how often it was rendered before.
      this.renderer.resetBlockHeadingIds(b.id);
      return this.renderer.renderBlock(b, p);
    });
  }

  renderBlocks(blocks, publish, def) {
    if (!blocks || blocks.length === 0) return '';
    return blocks.map((block) => this.renderBlock(block, publish, def)).join('\n\n');
  }

  // Makes `def` the page that renders (its interactions decide how click
  // triggers render) and builds the head data the preview takes instead of a
  // rendered head; returns the warnings. The blocks render as they are asked
  // for: a one-block change renders one block, whatever the page's length.
  renderHead(def = this.definition()) {
    this.renderer.useDefinition(def);
    const head = this.renderer.headData(def);
    this.head = head.data;
    return head.warnings;
  }

  // Every block of the page, in editing mode.
  wholeBody(def = this.definition()) {
    return this.renderBlocks(this.body.blocks, false, def);
  }

  // A failure leaves the preview as it is, so its answer carries no markup
  // but the head.
  failure(error, { target = 'body', def = this.definition() } = {}) {
    return responseRecord({ changed: false, def, error, html: { head: this.head }, target });
  }

  errorResponse(text) {
    return this.failure(text, { target: 'statusbar' });
  }

  // ---- loading a whole definition ----

  // Reads the definition, gives every block (and every side-text map) that
  // lacks one an id, and renders it. Nothing of the model changes unless the
  // whole load succeeds.
  reinitFromDefinition(raw) {
    if (raw === null || typeof raw !== 'object' || Array.isArray(raw)) {
      throw new Error('The page definition is not a mapping');
    }
    const def = this.pageDef.normaliseDef(raw);
    if (!Array.isArray(def.blocks)) throw new Error('The page blocks are not a list');
    const notRecord = def.blocks.findIndex((b) => b === null || typeof b !== 'object' || Array.isArray(b));
    if (notRecord >= 0) throw new Error(`Block ${notRecord + 1} of the page is not a record`);
    const registry = new BlockRegistry({ debug: this.debug });
    const body = new PageBody(this.typeRegistry, this.types);
    for (const original of def.blocks) {
      let block = { ...original };
      // A block copied with its id (in the code editor, say) becomes a block
      // of its own rather than a twin that edits and removals cannot tell apart.
      if (block.id && !body.find(block.id)) registry.claim(block.id);
      else block.id = registry.createId();
      const apart = this.mapApartHeldBy(block);
      if (apart) {
        const mapId = apart.idOf(block);
        if (mapId) registry.claim(mapId);
        else block = apart.withId(block, registry.createId());
      }
      const added = body.add(block);
      if (!added.success) throw new PageRuleError(added.error);
      registry.add(block);
    }
    const previous = this.definition();
    const loaded = { ...def, blocks: [...body.blocks] };
    try {
      this.renderer.useDefinition(loaded);
      const html = {
        body: this.renderBlocks(body.blocks, false, loaded),
        head: this.renderer.headData(loaded),
      };
      this.registry = registry;
      this.body = body;
      this.pageDef.setDefinition(loaded);
      this.head = html.head.data;
      return { def: this.definition(), html: { head: this.head, body: html.body }, warnings: html.head.warnings };
    } catch (err) {
      this.renderer.useDefinition(previous);
      throw err;
    }
  }

  generate(def, resetHeadings = true) {
    if (def === null || def === undefined) return this.errorResponse(EMPTY_DEFINITION);
    try {
      if (resetHeadings) this.renderer.resetHeadingIds();
      const loaded = this.reinitFromDefinition(def);
      return responseRecord({ changed: true, def: loaded.def, html: loaded.html, warnings: loaded.warnings });
    } catch (err) {
      return this.failure(err, { def });
    }
  }

  // ---- block operations ----

  commitBlocks() {
    this.pageDef.setBlocks([...this.body.blocks]);
    return this.definition();
  }

  addBlock(request) {
    try {
      let block = { ...request };
      if (block.id && !this.body.find(block.id)) this.registry.claim(block.id);
      else block.id = this.registry.createId();
      block = this.withMapIdGiven(block);
      const added = this.body.add(block);
      if (!added.success) return this.failure(added.error);
      this.registry.add(block);
      const def = this.commitBlocks();
      const warnings = this.renderHead(def);
      return responseRecord({
        changed: true,
        def,
        html: { head: this.head, body: this.renderBlock(block, false, def) },
        blockId: block.id,
        warnings,
      });
    } catch (err) {
      return this.failure(err);
    }
  }

  editBlock(request) {
    const id = request?.id;
    try {
      const stored = this.body.find(id);
      if (!stored) return this.failure(`Block not found: ${id}`);
      if (this.registry.sameBlock(withoutSrc(stored), withoutSrc(request))) {
        return responseRecord({
          changed: false,
          def: this.definition(),
          html: { head: this.head },
          target: blockSelector(id),
        });
      }
      const { id: _id, ...members } = request;
      let block = { ...members, id };
      block = this.withMapIdGiven(block);
      const replaced = this.body.replace(block);
      if (!replaced.success) {
        return this.failure(replaced.error ?? `Failed to edit block: ${id} ${JSON.stringify(replaced)}`);
      }
      this.releaseMapId(stored, block);
      this.registry.update(block);
      this.renderer.resetBlockHeadingIds(id);
      // A map the block no longer holds (a side text turned to text or an
      // image) takes its interactions along, as when its block is removed.
      const lostMap = this.typeRegistry.mapElementIdOf(stored, this.types);
      const { def, relinked } = this.withoutInteractionsOf(
        this.commitBlocks(),
        lostMap && lostMap !== this.typeRegistry.mapElementIdOf(block, this.types) ? [lostMap] : null,
        id,
      );
      const warnings = this.renderHead(def);
      // The edited block alone: all the preview needs to replace.
      const html = { head: this.head, body: this.renderBlock(block, false, def) };
      this.addRelinked(html, relinked, def);
      return responseRecord({
        changed: true,
        def,
        html,
        target: blockSelector(id),
        blockId: id,
        warnings,
      });
    } catch (err) {
      return this.failure(err);
    }
  }

  // How `block` keeps the id of a map element that is not the block itself
  // (a side text's featured map), when it holds such a map; else undefined.
  mapApartHeldBy(block) {
    const apart = this.typeRegistry.mapApartOf(block, this.types);
    return apart?.holds(block, this.types) ? apart : undefined;
  }

  // The block, its map of its own given a new id when it has none yet.
  withMapIdGiven(block) {
    const apart = this.mapApartHeldBy(block);
    return apart && !apart.idOf(block) ? apart.withId(block, this.registry.createId()) : block;
  }

  // A map id kept apart from its block (a side text's) goes back to the pool
  // once no block uses it.
  releaseMapId(before, after) {
    const old = this.typeRegistry.mapApartOf(before, this.types)?.idOf(before);
    const now = this.mapApartHeldBy(after)?.idOf(after);
    if (now) this.registry.claim(now);
    if (old && old !== now) this.registry.withdraw(old);
  }

  removeBlock(id) {
    try {
      const fetched = this.fetchBlock(id);
      const removed = this.body.remove(id);
      if (!removed.success) return this.failure(REMOVE_FAILED);
      const block = removed.removed ?? fetched;
      const apartId = this.mapApartHeldBy(block)?.idOf(block);
      if (apartId) this.registry.withdraw(apartId);
      this.registry.remove(id);
      const mapId = this.typeRegistry.mapElementIdOf(block, this.types);
      const { def, relinked } = this.withoutInteractionsOf(
        this.commitBlocks(),
        this.typeRegistry.embeddedMapOf(block, this.types) ? [mapId].filter(Boolean) : null,
      );
      // The preview removes the block; it needs the head, and the blocks
      // whose click-trigger links went dead with the map's actions.
      const warnings = this.renderHead(def);
      const html = { head: this.head };
      this.addRelinked(html, relinked, def);
      return responseRecord({ changed: true, def, html, target: blockSelector(id), warnings });
    } catch (err) {
      return this.failure(err);
    }
  }

  // Without the maps `mapIds` (null: no map went), their actions go, then
  // every trigger left without an action. Gives the page and its blocks
  // other than `exceptId` that render differently for it (their
  // click-trigger links went dead).
  withoutInteractionsOf(def, mapIds, exceptId = null) {
    if (mapIds === null) return { def, relinked: [] };
    const before = this.interactionsOf(def);
    const after = withoutMapInteractions(before, mapIds);
    this.pageDef.setDefinition({ ...def, ...after });
    const next = this.definition();
    const relinked = next.blocks.filter(
      (other) => other.id !== exceptId && this.cache.rendersDifferently(other, false, before, after),
    );
    return { def: next, relinked };
  }

  // The editor's actions and triggers, whenever they change there (the
  // interactions editor saved, a page opened): the model renders with them
  // and drops them with their maps. The answer carries the blocks whose
  // click-trigger links render differently now.
  updateInteractions(request) {
    try {
      // Before its first page the model has nothing to render them with; the
      // page's own interactions come with it.
      if (!this.pageDef.hasDefinition()) {
        return responseRecord({ changed: false, def: this.definition(), html: { head: this.head } });
      }
      const current = this.definition();
      const before = this.interactionsOf(current);
      const given = { actions: request?.actions ?? {}, triggers: request?.triggers ?? {} };
      if (JSON.stringify(given) === JSON.stringify(before)) {
        return responseRecord({ changed: false, def: current, html: { head: this.head } });
      }
      this.pageDef.setDefinition({ ...current, ...given });
      const def = this.definition();
      const relinked = def.blocks.filter((other) => this.cache.rendersDifferently(other, false, before, given));
      const warnings = this.renderHead(def);
      const html = { head: this.head };
      this.addRelinked(html, relinked, def);
      return responseRecord({ changed: relinked.length > 0, def, html, warnings });
    } catch (err) {
      return this.failure(err);
    }
  }

  addRelinked(html, relinked, def) {
    if (relinked.length === 0) return;
    html.relinked = relinked.map((other) => ({
      target: blockSelector(other.id),
      body: this.renderBlock(other, false, def),
    }));
  }

  move(id, delta) {
    try {
      const moved = this.body.move(id, delta);
      if (!moved.success) {
        return this.failure(delta > 0 ? END_OF_PAGE : TOP_OF_PAGE);
      }
      const def = this.commitBlocks();
      this.renderer.useDefinition(def);
      return responseRecord({ changed: true, def, html: { body: this.renderBlock(moved.block, false, def) } });
    } catch (err) {
      return this.failure(err);
    }
  }

  moveBlockDown(id) {
    return this.move(id, 1);
  }

  moveBlockUp(id) {
    return this.move(id, -1);
  }

  fetchBlock(id) {
    const fromRegistry = this.registry.get(id);
    const fromBody = this.body.find(id);
    if (!fromRegistry && !fromBody) {
      this.debug(`Block not found in either registry or body: ${id}`);
      return undefined;
    }
    if (!fromRegistry) this.debug(`Block not found in registry: ${id}`);
    else if (!fromBody) this.debug(`Block found in registry but not in body: ${id}`);
    else if (!this.registry.sameBlock(fromRegistry, fromBody)) {
      this.error('Mismatch between registry and body blocks');
      this.error(`Body block: ${JSON.stringify(fromBody)}`);
      this.error(`Registry block: ${JSON.stringify(fromRegistry)}`);
    }
    return fromRegistry ?? fromBody;
  }

  // ---- page options and theme ----

  updateOptions(options) {
    try {
      const given = {};
      for (const name of ['favicon', 'locale', 'theme', 'title']) {
        if (options && Object.hasOwn(options, name)) given[name] = options[name];
      }
      this.pageDef.setDefinition({ ...this.definition(), ...given });
      const def = this.definition();
      const warnings = this.renderHead(def);
      return responseRecord({ changed: true, def, html: { head: this.head, body: this.wholeBody(def) }, warnings });
    } catch (err) {
      return this.failure(err);
    }
  }

  // Sets the theme's style sheet and draws the page again with it. The
  // model's own page is the newest: the editor's copy sent along may predate
  // the model's last answer (a theme read that ends while a page is being
  // opened), so only its theme name is taken, or the whole page while the
  // model has none yet.
  updateTheme(request) {
    const { css, definition } = request ?? {};
    this.renderer.setThemeCss(css ?? '');
    if (!this.pageDef.hasDefinition()) return this.generate(definition, false);
    const current = this.definition();
    return this.generate(definition?.theme ? { ...current, theme: definition.theme } : current, false);
  }
}
