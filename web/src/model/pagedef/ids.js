// Identifiers: random UUIDs for blocks and map elements, numbered ids for
// actions, triggers and markers.

function randomBytes(n) {
  const bytes = new Uint8Array(n);
  globalThis.crypto.getRandomValues(bytes);
  return bytes;
}

// A random UUID version 4 in lower-case hexadecimal.
export function randomUuid() {
  const b = randomBytes(16);
  b[6] = (b[6] & 0x0f) | 0x40;
  b[8] = (b[8] & 0x3f) | 0x80;
  const hex = [...b].map((x) => x.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

// Draws until the id is not in `issued`, then records it there.
export function createUniqueId(issued, draw = randomUuid) {
  let id = draw();
  while (issued.has(id)) id = draw();
  issued.add(id);
  return id;
}

const escapeRegExp = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// prefix + (largest N among ids of exactly the form prefix + N, plus 1).
export function nextNumberedId(prefix, ids) {
  const form = new RegExp(`^${escapeRegExp(prefix)}(\\d+)$`);
  let largest = 0;
  for (const id of ids) {
    const m = form.exec(String(id));
    if (m) largest = Math.max(largest, Number(m[1]));
  }
  return `${prefix}${largest + 1}`;
}

const MARKER_COMMANDS = new Set(['show-marker', 'hide-marker']);

// Marker numbers count over the marker steps of the actions aimed at one map.
export function nextMarkerId(actions, target) {
  const ids = [];
  for (const action of Object.values(actions ?? {})) {
    if (action?.target !== target) continue;
    for (const step of action.steps ?? []) {
      if (MARKER_COMMANDS.has(step?.command) && step.meta?.markerId !== undefined) ids.push(step.meta.markerId);
    }
  }
  return nextNumberedId('marker-', ids);
}
