// Actions and triggers of a page definition: list forms to maps, and the
// checks run whenever a definition is loaded.

export const TriggerTypes = Object.freeze({ click: 'click', scroll: 'scroll' });

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// [{id, ...rest}] -> {id: rest}; a later duplicate id replaces an earlier one.
function listToMap(list, shape) {
  const map = {};
  for (const entry of list) {
    if (!isRecord(entry) || entry.id === undefined) continue;
    const { id, ...rest } = entry;
    map[id] = shape(rest);
  }
  return map;
}

function actionRecord(rest) {
  const { steps, target, concurrent, ...others } = rest;
  const action = { ...others, steps: steps ?? [], target: target ?? null };
  if (concurrent) action.concurrent = true;
  return action;
}

function triggerRecord(rest) {
  return Object.hasOwn(rest, 'once') ? { ...rest, once: Boolean(rest.once) } : rest;
}

export function normaliseActions(actions) {
  return Array.isArray(actions) ? listToMap(actions, actionRecord) : actions;
}

export function normaliseTriggers(triggers) {
  return Array.isArray(triggers) ? listToMap(triggers, triggerRecord) : triggers;
}

// Diagnostics for faulty triggers; nothing is removed.
export function triggerFaults(def) {
  const faults = [];
  const actions = isRecord(def.actions) ? def.actions : {};
  const triggers = isRecord(def.triggers) ? def.triggers : {};
  for (const [id, trigger] of Object.entries(triggers)) {
    const t = isRecord(trigger) ? trigger : {};
    const prefix = `[PageDef] Trigger ${id}`;
    if (t.type !== TriggerTypes.click && !t.origin) faults.push(`${prefix} missing origin`);
    if (!t.action) faults.push(`${prefix} missing action reference`);
    if (!t.type) faults.push(`${prefix} missing type`);
    else if (t.type !== TriggerTypes.click && t.type !== TriggerTypes.scroll) {
      faults.push(`${prefix} type unrecognised: ${t.type}`);
    }
    if (t.action && !Object.hasOwn(actions, t.action)) {
      faults.push(`${prefix} references non-existent action: ${t.action}`);
    }
  }
  return faults;
}

// A page's actions and triggers without those of the maps `mapIds`: every
// action aimed at one of them goes, then every trigger whose action is no
// longer there (also one whose action never existed).
export function withoutMapInteractions({ actions, triggers }, mapIds) {
  const gone = new Set(mapIds);
  const kept = {};
  for (const [actionId, action] of Object.entries(actions ?? {})) {
    if (!gone.has(action?.target)) kept[actionId] = action;
  }
  const linked = {};
  for (const [triggerId, trigger] of Object.entries(triggers ?? {})) {
    if (trigger && Object.hasOwn(kept, trigger.action)) linked[triggerId] = trigger;
  }
  return { actions: kept, triggers: linked };
}
