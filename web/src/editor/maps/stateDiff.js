import equal from 'fast-deep-equal';

const isPlainRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// The members that differ between two states, by dotted path:
// {"maps.m1.layers": {before, after}}. Records are compared member by member,
// anything else as a whole. null when nothing differs.
export function structuralDiff(before, after) {
  const changes = {};
  const walk = (a, b, path) => {
    if (isPlainRecord(a) && isPlainRecord(b)) {
      for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
        walk(a[key], b[key], path ? `${path}.${key}` : key);
      }
    } else if (!equal(a, b)) {
      changes[path] = { before: a, after: b };
    }
  };
  walk(before, after, '');
  return Object.keys(changes).length > 0 ? changes : null;
}
