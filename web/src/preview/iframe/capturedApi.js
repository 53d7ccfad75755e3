// The platform functions the preview's own watches and controls call at event
// time, taken as its script starts, before any page content runs. The page's
// script and the map servers' embed scripts share this window: once they run
// they can redefine any prototype's method or getter (Event.prototype.target,
// Node.prototype.contains, Map.prototype.get, performance.now, ...) and even
// `instanceof` (Symbol.hasInstance). What is taken here stays as it was.
// Each is called as a plain function, `this` first.
export const uncurried = (method) => Function.prototype.call.bind(method);
const getterOf = (prototype, name) => uncurried(Object.getOwnPropertyDescriptor(prototype, name).get);

// Events.
export const targetOf = getterOf(Event.prototype, 'target');
export const timeStampOf = getterOf(Event.prototype, 'timeStamp');
export const buttonOf = getterOf(MouseEvent.prototype, 'button');
export const clientXOf = getterOf(MouseEvent.prototype, 'clientX');
export const clientYOf = getterOf(MouseEvent.prototype, 'clientY');
export const pointerIdOf = getterOf(PointerEvent.prototype, 'pointerId');
export const stopPropagation = uncurried(Event.prototype.stopPropagation);
export const preventDefault = uncurried(Event.prototype.preventDefault);

// Nodes and elements.
const theDocument = document;
const getElementById = uncurried(Document.prototype.getElementById);
export const elementById = (id) => getElementById(theDocument, id);
const nodeTypeOf = getterOf(Node.prototype, 'nodeType');
const nodeContains = uncurried(Node.prototype.contains);
export const getAttribute = uncurried(Element.prototype.getAttribute);
export const closest = uncurried(Element.prototype.closest);
export const matches = uncurried(Element.prototype.matches);

// Whether `value` is a node of this platform: the node getter throws for
// anything else, look-alikes and proxies included.
export function isNode(value) {
  try {
    nodeTypeOf(value);
    return true;
  } catch {
    return false;
  }
}

// Whether `node` is `other` or holds it; false when either is no node.
export const contains = (node, other) => isNode(node) && isNode(other) && nodeContains(node, other);

// Collections the watches keep.
export const mapGet = uncurried(Map.prototype.get);
export const mapSet = uncurried(Map.prototype.set);
export const mapDelete = uncurried(Map.prototype.delete);
export const mapForEach = uncurried(Map.prototype.forEach);
export const weakMapGet = uncurried(WeakMap.prototype.get);
export const weakMapSet = uncurried(WeakMap.prototype.set);

// Time and distance.
export const now = Performance.prototype.now.bind(performance);
export const hypot = Math.hypot;
export const later = window.setTimeout.bind(window);
export const nextFrame = window.requestAnimationFrame.bind(window);
