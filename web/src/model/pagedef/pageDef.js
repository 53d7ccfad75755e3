// The page definition held by the document model: reading rules (both root
// forms, list-form actions and triggers, defaults, field order) and the
// trigger checks.
import { DEFAULT_THEME, DEFAULT_TITLE, DEFAULT_VERSION, defaultDefinition, orderFields } from './fields.js';
import { normaliseActions, normaliseTriggers, TriggerTypes, triggerFaults } from './interactions.js';

const isEmptyValue = (value) => value === null || value === undefined || value === false || value === 0 || value === '';

// The definition inside a parsed root: the value of `page` when it is not
// empty, otherwise the root itself.
export function unwrapDefinition(root) {
  if (root && typeof root === 'object' && !Array.isArray(root) && !isEmptyValue(root.page)) return root.page;
  return root;
}

// Reading rules applied to one definition record; returns a new top-level
// record that shares its nested values.
export function normaliseDefinition(def, version = DEFAULT_VERSION) {
  const normalised = { ...def };
  if (Object.hasOwn(def, 'actions')) normalised.actions = normaliseActions(def.actions);
  if (Object.hasOwn(def, 'triggers')) normalised.triggers = normaliseTriggers(def.triggers);
  const defaults = { version, locale: '', theme: DEFAULT_THEME, title: DEFAULT_TITLE };
  for (const [key, value] of Object.entries(defaults)) if (normalised[key] === undefined) normalised[key] = value;
  const ordered = orderFields(normalised);
  if (ordered.favicon === '' || ordered.favicon === null || ordered.favicon === undefined) delete ordered.favicon;
  if (ordered.blocks === undefined || ordered.blocks === null) ordered.blocks = [];
  return ordered;
}

export class PageDef {
  /**
   * @param {object} [options]
   * @param {string} [options.version]
   * @param {(text: string) => void} [options.debug]
   */
  constructor({ version = DEFAULT_VERSION, debug = () => {} } = {}) {
    this.def = {};
    this.triggerTypes = TriggerTypes;
    this.version = version;
    this.orderFields = orderFields;
    this.debug = debug;
  }

  normaliseDef(def) {
    return normaliseDefinition(def, this.version);
  }

  initDef() {
    return defaultDefinition(this.version);
  }

  hasDefinition() {
    return Object.keys(this.def).length > 0;
  }

  getDefinition() {
    return this.hasDefinition() ? this.normaliseDef(this.def) : this.initDef();
  }

  setBlocks(blocks) {
    this.def.blocks = blocks;
  }

  setDefinition(def) {
    this.def = this.normaliseDef(def ?? {});
    this.validateTriggers();
    return this.def;
  }

  getActions() {
    return this.getDefinition().actions ?? {};
  }

  getTriggers() {
    return this.getDefinition().triggers ?? {};
  }

  validateTriggers(def = this.def) {
    const faults = triggerFaults(def);
    for (const fault of faults) this.debug(fault);
    return faults;
  }
}
