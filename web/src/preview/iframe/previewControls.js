// The preview's own controls in the page (the block buttons, the trigger
// indicators) and the one way their actions reach the editor: a real click
// of the author's on one of them, where it is drawn. The page's script runs
// in this window too: it can make events (element.click(), dispatchEvent),
// patch any prototype once it runs, and draw elements that look like these
// controls; its style sheets can restyle anything they reach, and stay when
// its scripts are held. So:
// - each control is drawn in a closed shadow root of an element of the
//   preview's own, its box placed by important declarations of that
//   element's own style (controlLook.js): no rule of the page restyles,
//   stretches or moves it;
// - one listener, installed as the preview starts and first in line for
//   every click, acts only on events the browser made from real input
//   (isTrusted, which no script can set), only on a control this module
//   made, and only when the control is what is drawn on top at the click's
//   point, at its own size, and not transparent: a control that the page
//   stretches over the preview through the elements around it (a transform,
//   a zoom), or its own element on top of a control, takes no click for it;
// - what it calls was taken before page script could patch it
//   (capturedApi.js).
import { sendToEditor } from './editorChannel.js';
import { CONTROL_FACES } from './controlLook.js';
import {
  appendChild,
  attachShadow,
  boxOf,
  clientXOf,
  clientYOf,
  createElement,
  createText,
  isDrawn,
  listen,
  preventDefault,
  setAttribute,
  shadowElementFromPoint,
  stopPropagation,
  styleForRoots,
  targetOf,
  toggleClass,
  topElementAt,
  weakMapGet,
  weakMapHas,
  weakMapSet,
} from './capturedApi.js';
import { log } from '../../shared/log.js';

// host -> {root, face, size, action}
const controls = new WeakMap();
const giveFaces = styleForRoots(CONTROL_FACES);

// A face that looks pressed while the author presses it.
function pressLook(face) {
  listen(face, 'mousedown', () => {
    toggleClass(face, 'clicked', true);
    toggleClass(face, 'highlight', false);
  });
  listen(face, 'mouseenter', () => toggleClass(face, 'highlight', true));
  const release = () => {
    toggleClass(face, 'clicked', false);
    toggleClass(face, 'highlight', false);
  };
  listen(face, 'mouseup', release);
  listen(face, 'mouseleave', release);
}

// A new control: a `div` with `className` and `title`, its box placed by
// `hostStyle`, drawing a face of `faceClass` (with `text`) of `size`
// ({width, height}, as drawn). `action()` answers the message for the
// editor ({command, ...}), or null when the control does nothing now.
// Answers the host, to be put in the page, and the face.
export function makeControl({ className, title, hostStyle, faceClass, text = '', size, action, pressed = false }) {
  const host = createElement('div');
  setAttribute(host, 'class', className);
  setAttribute(host, 'title', title);
  setAttribute(host, 'style', hostStyle);
  const root = attachShadow(host, { mode: 'closed' });
  giveFaces(root);
  const face = createElement('div');
  setAttribute(face, 'class', faceClass);
  if (text) appendChild(face, createText(text));
  appendChild(root, face);
  if (pressed) pressLook(face);
  weakMapSet(controls, host, { root, face, size, action });
  return { host, face };
}

// Whether `node` is one of the preview's controls.
export const isControl = (node) => node !== null && typeof node === 'object' && weakMapHas(controls, node);

// How far the face's drawn size may be from its own (it shrinks a little
// while pressed; a page may zoom its text a little).
const SIZE_SLACK = 1.3;
const EDGE_PX = 0.5;

const near = (drawn, own) => drawn <= own * SIZE_SLACK && drawn * SIZE_SLACK >= own;

// Whether a click at (x, y) found `host`'s control where it is drawn: the
// host is what the document finds on top there, its face is what its own
// shadow root finds there, the face's box holds the point and has about its
// own size, and the face is drawn at all.
function drawnAt(host, { root, face, size }, x, y) {
  if (topElementAt(x, y) !== host) return false;
  if (!shadowElementFromPoint || shadowElementFromPoint(root, x, y) !== face) return false;
  const box = boxOf(face);
  const holds =
    x >= box.left - EDGE_PX &&
    x <= box.left + box.width + EDGE_PX &&
    y >= box.top - EDGE_PX &&
    y <= box.top + box.height + EDGE_PX;
  return holds && near(box.width, size.width) && near(box.height, size.height) && isDrawn(face);
}

function onClick(event) {
  if (!event.isTrusted) return;
  const target = targetOf(event);
  const control = isControl(target) ? weakMapGet(controls, target) : undefined;
  if (!control) return;
  // The page's own listeners never hear of a click on a control.
  stopPropagation(event);
  preventDefault(event);
  if (!drawnAt(target, control, clientXOf(event), clientYOf(event))) {
    log.warn('[Preview] a click on a control not drawn in its own place is ignored');
    return;
  }
  const message = control.action();
  if (message) sendToEditor(message);
}

// Called as the preview starts, before any page content: the window's first
// listener in the capturing phase hears every click first.
export function listenToControls() {
  listen(window, 'click', onClick, true);
}
