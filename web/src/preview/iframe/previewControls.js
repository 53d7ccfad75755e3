// The preview's own controls in the page (the block buttons, the trigger
// indicators) and the one way their actions reach the editor: a real click
// of the author's on one of them. The page's script runs in this window
// too: it can make events (element.click(), dispatchEvent), patch any
// prototype once it runs, and draw elements that look like these controls.
// So one listener, installed as the preview starts and first in line for
// every click, acts only on events the browser made from real input
// (isTrusted, which no script can set), and only on elements this module
// was given with their action; what it calls was taken before page script
// could patch it.
import { sendToEditor } from './editorChannel.js';
import { preventDefault, stopPropagation, targetOf, weakMapGet, weakMapSet } from './capturedApi.js';

const actions = new WeakMap();

// `action()` answers the message for the editor ({command, ...}), or null
// when the control does nothing now (a disabled button).
export function addControl(element, action) {
  weakMapSet(actions, element, action);
}

function onClick(event) {
  if (!event.isTrusted) return;
  const target = targetOf(event);
  const action = target ? weakMapGet(actions, target) : undefined;
  if (typeof action !== 'function') return;
  // The page's own listeners never hear of a click on a control.
  stopPropagation(event);
  preventDefault(event);
  const message = action();
  if (message) sendToEditor(message);
}

// Called as the preview starts, before any page content: the window's first
// listener in the capturing phase hears every click first.
export function listenToControls() {
  window.addEventListener('click', onClick, true);
}
