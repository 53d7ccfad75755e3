// The preview's own record of the blocks it put in the page: each block
// element, taken from the document model's markup before it joined the
// document, with the block id and the map element the markup gave it. The
// page's HTML and scripts can write any attribute (copy another block's
// `data-block-id`, give their own element a map's id) and add elements that
// look like blocks; what the controls act on and where a map is picked come
// from this record, never from the attributes as they are now. Blocks are
// the body's children; a block id that more than one of them holds names
// none of them for the controls.
import { blockTypeRegistry } from '../../blocks/registry.js';
import {
  firstElementChildOf,
  getAttribute,
  matches,
  nextElementSiblingOf,
  parentNodeOf,
  querySelector,
  theBody,
  weakMapGet,
  weakMapSet,
  contains,
  isNode,
} from './capturedApi.js';

// A block section carries its type identifier as a class; these are the
// side-text ones, whose map sits in an element of its own.
export const SIDE_TEXT_CLASSES = Object.values(blockTypeRegistry.blockTypeOfRole('sidetext').defaultTypes);
const SIDE_TEXT = SIDE_TEXT_CLASSES.map((name) => `.${name}`).join(', ');

// block element -> {id, map (its map element or null), mapId}
const records = new WeakMap();

function mapElementIn(block) {
  if (matches(block, '.map-embed')) return block;
  return matches(block, SIDE_TEXT) ? querySelector(block, ':scope > .feature > .map-embed[id]') : null;
}

// Records `element`, a block of the model's markup not yet in the document;
// answers its block id (null for an element without one, left unrecorded).
export function recordBlock(element) {
  const id = getAttribute(element, 'data-block-id');
  if (id === null) return null;
  const map = mapElementIn(element);
  weakMapSet(records, element, { id, map, mapId: map ? getAttribute(map, 'id') : null });
  return id;
}

const recordOf = (node) => (node !== null && typeof node === 'object' ? weakMapGet(records, node) : undefined);

// The block id the preview recorded for `element`, or undefined when it put
// no such block in.
export const ownBlockId = (element) => recordOf(element)?.id;

// Calls visit(block, record) for each of the preview's blocks in the page,
// in order, until it answers true. (No array in between: what the controls
// ask here is not to be bent by a page that patches Array.prototype.)
function eachOwnBlock(visit) {
  const body = theBody();
  for (let at = body ? firstElementChildOf(body) : null; at; at = nextElementSiblingOf(at)) {
    const record = recordOf(at);
    if (record && visit(at, record)) return;
  }
}

// The preview's blocks in the page, in order.
export function ownBlocks() {
  const blocks = [];
  eachOwnBlock((block) => {
    blocks.push(block);
  });
  return blocks;
}

// The first of the preview's blocks with block id `id`, or null.
export function ownBlock(id) {
  let found = null;
  eachOwnBlock((block, record) => {
    if (record.id === id) found = block;
    return found !== null;
  });
  return found;
}

// The block id of `block` when it is one of the preview's blocks in the page
// and the only one with that id; null otherwise.
export function onlyBlockId(block) {
  const own = recordOf(block);
  if (!own || parentNodeOf(block) !== theBody()) return null;
  let holders = 0;
  eachOwnBlock((_block, record) => {
    if (record.id === own.id) holders += 1;
  });
  return holders === 1 ? own.id : null;
}

// The preview's block that holds `node` (or is it), or null.
export function ownBlockAround(node) {
  if (!isNode(node)) return null;
  const body = theBody();
  for (let at = node; at && at !== body; at = parentNodeOf(at)) {
    if (recordOf(at) && parentNodeOf(at) === body) return at;
  }
  return null;
}

// The element the preview put in for map `mapId`: the map element of the one
// block whose markup gave it that id, still inside that block; null when no
// block or more than one did.
export function ownMapElement(mapId) {
  if (typeof mapId !== 'string' || mapId === '') return null;
  let found = null;
  let holders = 0;
  eachOwnBlock((block, { map, mapId: id }) => {
    if (!map || id !== mapId || !contains(block, map)) return false;
    found = map;
    holders += 1;
    return false;
  });
  return holders === 1 ? found : null;
}
