import { defaults } from './model.js';

export const SPACER_LIMITS = Object.freeze({ min: 8, max: 480, step: 8 });

// A spacer height as stored: a number of pixels within the limits. Text
// holding a number (as old pages and the number box give it) counts as that
// number; anything else gives `fallback`.
/**
 * @param {unknown} value
 * @param {number} [fallback]
 * @returns {number}
 */
export function spacerHeight(value, fallback = defaults.height) {
  const text = typeof value === 'string' ? value.trim() : value;
  const number = text === '' || text === null || text === undefined ? NaN : Number(text);
  if (!Number.isFinite(number)) return fallback;
  return Math.min(SPACER_LIMITS.max, Math.max(SPACER_LIMITS.min, Math.round(number)));
}
