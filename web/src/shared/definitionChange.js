// How the document model's answers carry the page definition. The worker
// describes each answer's definition by what changed since the definition of
// its previous answer, which the editor still holds; the editor rebuilds the
// whole definition from that one. An edit of one block on a page of
// thousands so copies one block across the worker boundary, not the page.
//
// A change is either {whole: definition}, or
//   {keys, set, blocks: {at, remove, insert, from?}}
// `keys` are the definition's members in order, `set` those members other
// than `blocks` whose value differs from the previous definition's (members
// missing from `keys` are gone). In the block list, `remove` blocks go from
// index `at` and the `insert` blocks take their place; where `from[i]` is an
// index of the previous list (not -1), that earlier block comes back there
// and `insert[i]` is null (a moved block is not copied again).
//
// Blocks are compared by identity, which is sound because the model never
// changes a block record in place: an edit stores a new record. Other
// members are compared by value.
import equal from 'fast-deep-equal';

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const hasBlockList = (def) => isRecord(def) && Array.isArray(def.blocks);

// The change that turns `previous` (undefined when the editor holds none)
// into `next`.
export function definitionChange(previous, next) {
  if (!hasBlockList(previous) || !hasBlockList(next)) return { whole: next };
  const set = {};
  for (const key of Object.keys(next)) {
    if (key !== 'blocks' && (!Object.hasOwn(previous, key) || !equal(previous[key], next[key]))) set[key] = next[key];
  }
  const before = previous.blocks;
  const after = next.blocks;
  const shortest = Math.min(before.length, after.length);
  let at = 0;
  while (at < shortest && before[at] === after[at]) at++;
  let tail = 0;
  while (tail < shortest - at && before[before.length - 1 - tail] === after[after.length - 1 - tail]) tail++;
  const removed = before.slice(at, before.length - tail);
  const inserted = after.slice(at, after.length - tail);
  const blocks = { at, remove: removed.length, insert: inserted };
  const from = inserted.map((block) => {
    const index = removed.indexOf(block);
    return index < 0 ? -1 : at + index;
  });
  if (from.some((index) => index >= 0)) {
    blocks.insert = inserted.map((block, i) => (from[i] >= 0 ? null : block));
    blocks.from = from;
  }
  return { keys: Object.keys(next), set, blocks };
}

// True when the change leaves the definition as it was, member order included.
function changesNothing(previous, change) {
  const { remove, insert } = change.blocks;
  if (remove !== 0 || insert.length !== 0) return false;
  if (Object.keys(change.set).length > 0) return false;
  const keys = Object.keys(previous);
  return keys.length === change.keys.length && keys.every((key, i) => key === change.keys[i]);
}

// The definition `change` makes of `previous`. A change that keeps
// everything gives `previous` itself. Throws when the change needs a
// previous definition and there is none.
export function applyDefinitionChange(previous, change) {
  if (Object.hasOwn(change, 'whole')) return change.whole;
  if (!hasBlockList(previous)) throw new Error('A definition change arrived before any whole definition');
  if (changesNothing(previous, change)) return previous;
  const { at, remove, insert, from } = change.blocks;
  const before = previous.blocks;
  const placed = from ? insert.map((block, i) => (from[i] >= 0 ? before[from[i]] : block)) : insert;
  const blocks = [...before.slice(0, at), ...placed, ...before.slice(at + remove)];
  const def = {};
  for (const key of change.keys) {
    if (key === 'blocks') def.blocks = blocks;
    else def[key] = Object.hasOwn(change.set, key) ? change.set[key] : previous[key];
  }
  return def;
}

// The member of a response record that carries its definition as a change.
export const CHANGE_MEMBER = 'definitionChange';

// The worker's side: describes each response's `def` by its change since the
// definition of the previous response, in the same place of the record.
export function createDefinitionDescriber() {
  let last;
  return {
    describe(response) {
      const described = {};
      for (const [key, value] of Object.entries(response)) {
        if (key === 'def') described[CHANGE_MEMBER] = definitionChange(last, value);
        else described[key] = value;
      }
      if (Object.hasOwn(response, 'def')) last = response.def;
      return described;
    },
    // The change that says "as in the previous response".
    unchanged: () => definitionChange(last, last),
    // The receiver holds no definition any more (a new model).
    forget() {
      last = undefined;
    },
  };
}

// The editor's side: holds the definition of the model's last response and
// gives every response that carries a change its whole definition back as
// `def`. Other messages pass as they are.
export class DefinitionMirror {
  constructor() {
    this.definition = undefined;
  }

  complete(message) {
    const response = message?.response;
    if (!isRecord(response) || !Object.hasOwn(response, CHANGE_MEMBER)) return message;
    this.definition = applyDefinitionChange(this.definition, response[CHANGE_MEMBER]);
    const completed = {};
    for (const [key, value] of Object.entries(response)) {
      if (key === CHANGE_MEMBER) completed.def = this.definition;
      else completed[key] = value;
    }
    return { ...message, response: completed };
  }
}
