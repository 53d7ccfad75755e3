// The platform functions the preview's own watches and controls call at event
// time, taken as its script starts, before any page content runs. The page's
// script and the map servers' embed scripts share this window: once they run
// they can redefine any prototype's method or getter (Event.prototype.target,
// MessageEvent.prototype.source, Node.prototype.contains, Map.prototype.get,
// performance.now, ...) and even `instanceof` (Symbol.hasInstance). What is
// taken here stays as it was. Each is called as a plain function, `this`
// first. A function the engine lacks (a test's stand-in document has no
// layout) is taken as null, and whatever needs it refuses.
export const uncurried = (method) => Function.prototype.call.bind(method);
// The interfaces of the document's own window (a test's stand-in document
// brings its own).
const {
  CSSStyleSheet: SheetClass,
  Document,
  DOMRectReadOnly,
  DOMTokenList,
  Element,
  Event,
  EventTarget,
  HTMLElement,
  MessageEvent,
  MessagePort,
  MouseEvent,
  Node,
  PointerEvent,
  ShadowRoot,
} = window;
const descriptorOf = (prototype, name) => (prototype ? Object.getOwnPropertyDescriptor(prototype, name) : undefined);
const getterOf = (prototype, name) => {
  const get = descriptorOf(prototype, name)?.get;
  return get ? uncurried(get) : null;
};
const setterOf = (prototype, name) => {
  const set = descriptorOf(prototype, name)?.set;
  return set ? uncurried(set) : null;
};
const methodOf = (prototype, name) => {
  const method = descriptorOf(prototype, name)?.value;
  return typeof method === 'function' ? uncurried(method) : null;
};

// Events.
export const targetOf = getterOf(Event.prototype, 'target');
export const typeOf = getterOf(Event.prototype, 'type');
// The event whose listeners run now, if any: the window's own record of it.
const theWindow = window;
const windowEventOf = getterOf(theWindow, 'event') ?? getterOf(theWindow.Window?.prototype, 'event');
export const currentEvent = () => (windowEventOf ? windowEventOf(theWindow) : undefined);
export const timeStampOf = getterOf(Event.prototype, 'timeStamp');
export const buttonOf = getterOf(MouseEvent.prototype, 'button');
export const clientXOf = getterOf(MouseEvent.prototype, 'clientX');
export const clientYOf = getterOf(MouseEvent.prototype, 'clientY');
export const relatedTargetOf = getterOf(MouseEvent.prototype, 'relatedTarget');
export const pointerIdOf = getterOf(PointerEvent?.prototype, 'pointerId');
export const stopPropagation = uncurried(Event.prototype.stopPropagation);
export const preventDefault = uncurried(Event.prototype.preventDefault);
export const listen = methodOf(EventTarget?.prototype, 'addEventListener');

// Messages: who sent one, from which origin, what it holds and the ports it
// brings. (Whether the browser made the event, `isTrusted`, is a property of
// each event itself that no script can redefine.)
export const sourceOf = getterOf(MessageEvent?.prototype, 'source');
export const originOf = getterOf(MessageEvent?.prototype, 'origin');
export const dataOf = getterOf(MessageEvent?.prototype, 'data');
export const portsOf = getterOf(MessageEvent?.prototype, 'ports');
export const portPost = methodOf(MessagePort?.prototype, 'postMessage');
const hasOwnProperty = uncurried(Object.prototype.hasOwnProperty);
// The value `object` holds itself under `key`, never one of a prototype's.
export const ownValue = (object, key) =>
  object !== null && typeof object === 'object' && hasOwnProperty(object, key) ? object[key] : undefined;

// Nodes and elements.
const theDocument = document;
const bodyOf = getterOf(Document.prototype, 'body');
export const theBody = () => bodyOf(theDocument);
const createElementIn = uncurried(Document.prototype.createElement);
export const createElement = (tag) => createElementIn(theDocument, tag);
const createTextIn = uncurried(Document.prototype.createTextNode);
export const createText = (text) => createTextIn(theDocument, text);
const nodeTypeOf = getterOf(Node.prototype, 'nodeType');
const nodeContains = uncurried(Node.prototype.contains);
export const parentNodeOf = getterOf(Node.prototype, 'parentNode');
export const appendChild = uncurried(Node.prototype.appendChild);
export const firstElementChildOf = getterOf(Element.prototype, 'firstElementChild');
export const nextElementSiblingOf = getterOf(Element.prototype, 'nextElementSibling');
export const lastElementChildOf = getterOf(Element.prototype, 'lastElementChild');
export const removeElement = uncurried(Element.prototype.remove);
export const getAttribute = uncurried(Element.prototype.getAttribute);
export const setAttribute = uncurried(Element.prototype.setAttribute);
export const matches = uncurried(Element.prototype.matches);
export const querySelector = uncurried(Element.prototype.querySelector);
const classListOf = getterOf(Element.prototype, 'classList');
const tokenToggle = methodOf(DOMTokenList?.prototype, 'toggle');
export const toggleClass = (element, name, on) => tokenToggle(classListOf(element), name, on);

// Shadow roots, and the style sheet they share.
export const attachShadow = methodOf(Element.prototype, 'attachShadow');
const adopt = setterOf(ShadowRoot?.prototype, 'adoptedStyleSheets');
const SheetConstructor = adopt ? SheetClass : null;
const replaceSheet = SheetConstructor ? uncurried(SheetConstructor.prototype.replaceSync) : null;
const documentElementFromPoint = methodOf(Document.prototype, 'elementFromPoint');
// A function that gives a shadow root the style `cssText`: one sheet shared
// by every root where the engine adopts sheets, a style element in each
// otherwise; nothing in a document that is never drawn (a test's stand-in).
export function styleForRoots(cssText) {
  if (adopt && replaceSheet) {
    const sheet = new SheetConstructor();
    replaceSheet(sheet, cssText);
    const sheets = [sheet];
    return (root) => adopt(root, sheets);
  }
  if (!documentElementFromPoint) return () => {};
  return (root) => {
    const style = createElement('style');
    appendChild(style, createText(cssText));
    appendChild(root, style);
  };
}

// Where things are drawn, and what lies on top at a point of the viewport.
const boundingRectOf = uncurried(Element.prototype.getBoundingClientRect);
const rectLeft = getterOf(DOMRectReadOnly?.prototype, 'left');
const rectTop = getterOf(DOMRectReadOnly?.prototype, 'top');
const rectWidth = getterOf(DOMRectReadOnly?.prototype, 'width');
const rectHeight = getterOf(DOMRectReadOnly?.prototype, 'height');
// {left, top, width, height} of the border box of `element` as drawn.
export function boxOf(element) {
  const rect = boundingRectOf(element);
  return { left: rectLeft(rect), top: rectTop(rect), width: rectWidth(rect), height: rectHeight(rect) };
}
export const offsetWidthOf = getterOf(HTMLElement.prototype, 'offsetWidth');
export const offsetHeightOf = getterOf(HTMLElement.prototype, 'offsetHeight');
// The element on top at (x, y), as the document's own tree sees it: a
// control drawn in a shadow root is its host there. Null without layout.
export const topElementAt = (x, y) => (documentElementFromPoint ? documentElementFromPoint(theDocument, x, y) : null);
// The same inside a shadow root: its own element on top there, or whatever
// outside it is.
export const shadowElementFromPoint = methodOf(ShadowRoot?.prototype, 'elementFromPoint');
const checkVisibility = methodOf(Element.prototype, 'checkVisibility');
// Whether `element` is drawn at all: shown, not invisible and not wholly
// transparent, itself or through an element around it.
export const isDrawn = (element) =>
  checkVisibility !== null &&
  checkVisibility(element, { opacityProperty: true, visibilityProperty: true, contentVisibilityAuto: true });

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
export const weakMapHas = uncurried(WeakMap.prototype.has);

// Time and distance.
export const now = Performance.prototype.now.bind(performance);
export const hypot = Math.hypot;
export const later = window.setTimeout.bind(window);
export const nextFrame = window.requestAnimationFrame.bind(window);
