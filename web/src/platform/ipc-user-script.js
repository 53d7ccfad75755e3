// The page-side bridge. The native shell injects this script at document start
// into the top frame only, with its configuration in place of the placeholder
// below; it is not part of the Vite bundle. It arms itself only in a top frame
// of the application's own origin.
//
// The native message handler is not in this script's world at all: it exists
// only in a script world of its own, where the shell's relay
// (ipc-relay-script.js) holds it with the per-launch token. No frame, and no
// script of any page, can post to it; this script hands each call to the
// relay through an event on its own document, which no other origin can reach.
(function installFolvarenBridge(config) {
  'use strict';
  if (window.top !== window || window.location.origin !== config.origin) return;
  const listeners = new Map();
  const pending = new Map();
  let lastCall = 0;
  // Taken now, before any script of the page runs.
  const dispatchOn = EventTarget.prototype.dispatchEvent;
  const Custom = window.CustomEvent;
  const root = document;

  function toBase64(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }

  function envelope(cmd, args) {
    const message = { cmd: String(cmd) };
    if (args instanceof ArrayBuffer) {
      message.bytes = toBase64(new Uint8Array(args));
    } else if (ArrayBuffer.isView(args)) {
      message.bytes = toBase64(new Uint8Array(args.buffer, args.byteOffset, args.byteLength));
    } else {
      message.args = args === undefined ? {} : args;
    }
    return JSON.stringify(message);
  }

  function settle(entry, reply) {
    if (reply && reply.ok === true) entry.resolve(reply.value === undefined ? null : reply.value);
    else entry.reject(reply && 'error' in reply ? reply.error : 'no answer from the native side');
  }

  // A reply is "<call>\n" and then "s" and the text of a successful call, or
  // "j" and the native side's whole answer as JSON: a text (a page file, a
  // medium in Base64) crosses unchanged.
  root.addEventListener(config.replyEvent, (event) => {
    const text = /** @type {CustomEvent} */ (event).detail;
    if (typeof text !== 'string') return;
    const cut = text.indexOf('\n');
    const id = text.slice(0, cut);
    const entry = cut > 0 ? pending.get(id) : undefined;
    if (!entry) return;
    pending.delete(id);
    if (text[cut + 1] === 's') {
      entry.resolve(text.slice(cut + 2));
      return;
    }
    let reply;
    try {
      reply = JSON.parse(text.slice(cut + 2));
    } catch {
      reply = null;
    }
    settle(entry, reply);
  });

  function invoke(cmd, args) {
    let text;
    try {
      text = envelope(cmd, args);
    } catch (error) {
      return Promise.reject(String((error && error.message) || error));
    }
    return new Promise((resolve, reject) => {
      lastCall += 1;
      const id = String(lastCall);
      pending.set(id, { resolve, reject });
      const call = new Custom(config.callEvent, { detail: `${id}\n${text}`, cancelable: true });
      // The relay takes the call by cancelling its event; one that nobody
      // took will never be answered.
      if (dispatchOn.call(root, call)) {
        pending.delete(id);
        reject('no answer from the native side');
      }
    });
  }

  function listen(event, handler) {
    const name = String(event);
    if (typeof handler !== 'function') throw new TypeError('listen: handler must be a function');
    if (!listeners.has(name)) listeners.set(name, new Set());
    const entry = (e) => handler(e);
    listeners.get(name).add(entry);
    return function unlisten() {
      const set = listeners.get(name);
      if (set) set.delete(entry);
    };
  }

  function dispatch(event, payload) {
    const set = listeners.get(String(event));
    if (!set) return;
    for (const entry of Array.from(set)) {
      try {
        entry({ event: String(event), payload });
      } catch (error) {
        setTimeout(() => {
          throw error;
        });
      }
    }
  }

  Object.defineProperty(window, '__FOLVAREN_IPC__', {
    value: Object.freeze({ invoke, listen }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
  Object.defineProperty(window, '__FOLVAREN_DISPATCH__', {
    value: dispatch,
    writable: false,
    configurable: false,
    enumerable: false,
  });

  if (config.replaceDialogs) {
    window.alert = function alert(message) {
      invoke('shell.dialog.message', { message: message === undefined ? '' : String(message) }).catch(() => {});
    };
    // Answers asynchronously: the result is a promise of a boolean.
    window.confirm = /** @type {any} */ (
      function confirm(message) {
        return invoke('shell.dialog.confirm', { message: message === undefined ? '' : String(message) });
      }
    );
  }

  if (config.openLinks) {
    const openedSchemes = ['http:', 'https:', 'mailto:', 'tel:'];
    window.addEventListener('click', (event) => {
      if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
      const start = event.target instanceof Element ? event.target : null;
      const link = /** @type {HTMLAnchorElement | null} */ (start && start.closest('a[href]'));
      if (!link) return;
      if (!(link.target === '_blank' || event.ctrlKey || event.shiftKey)) return;
      let url;
      try {
        url = new URL(link.href, document.baseURI);
      } catch {
        return;
      }
      if (!openedSchemes.includes(url.protocol)) return;
      event.preventDefault();
      invoke('shell.opener.open_url', { url: url.href }).catch(() => {});
    });
  }
  // The native side puts the bridge's configuration in place of this name.
})(__FOLVAREN_BRIDGE_CONFIG__);
