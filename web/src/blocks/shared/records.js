// A plain record: an object that is neither null nor an array.
export function isRecord(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}
