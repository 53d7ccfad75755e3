// Map block: one embedded web map from a map server; the block's own `id` is
// the map element id that actions, map state and embed scripts are keyed by.
import { BaseAdaptor } from '../shared/adaptor.js';

export const role = 'webmap';
export const defaultTypes = Object.freeze({ webmap: 'webmap91' });

// Whether the block embeds a map, and the map record it embeds.
export const embedsMap = () => true;
export const mapOf = (block) => block;

export class Adaptor extends BaseAdaptor {}
