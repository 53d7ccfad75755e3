// Map coordinates as the map forms take them: a finite decimal, written as a
// number or as decimal text ("-1234.5", "12", ".5"). Text with a comma, a
// blank field or anything else is refused with a field message, so that
// only a number reaches the page and the map server.

const DECIMAL = /^[-+]?(\d+(\.\d*)?|\.\d+)$/;

// The coordinate as a number, or null when it is none.
export function coordinateNumber(value) {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value !== 'string') return null;
  const text = value.trim();
  if (!DECIMAL.test(text)) return null;
  // A decimal of some 310 digits and more reads as Infinity.
  const number = Number(text);
  return Number.isFinite(number) ? number : null;
}

// The coordinate as the page file keeps it: decimal text without blanks
// around it, or the number itself; null when it is none.
export function coordinateValue(value) {
  if (coordinateNumber(value) === null) return null;
  return typeof value === 'string' ? value.trim() : value;
}

// Both coordinates of form values are usable.
export function hasCoordinates(values) {
  return coordinateNumber(values?.x) !== null && coordinateNumber(values?.y) !== null;
}

// The field rule of a coordinate field.
export function coordinateRule(t) {
  return {
    validate: (value) =>
      coordinateNumber(value) !== null || t('block.common.field.coord.invalid', 'Enter a decimal number'),
  };
}
