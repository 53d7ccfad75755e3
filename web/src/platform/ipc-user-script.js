// The page-side bridge. The native shell injects this script at document start
// into the top frame only, with its configuration in place of the placeholder
// below; it is not part of the Vite bundle. It arms itself only in a top frame
// of the application's own origin, and keeps the per-launch token in this
// closure, where no other frame or script can read it.
(function installFolvarenBridge(config) {
  'use strict';
  if (window.top !== window || window.location.origin !== config.origin) return;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ipc;
  if (!channel || typeof channel.postMessage !== 'function') return;
  const post = channel.postMessage.bind(channel);
  const token = config.token;
  const listeners = new Map();

  function toBase64(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }

  function envelope(cmd, args) {
    const message = { token, cmd: String(cmd) };
    if (args instanceof ArrayBuffer) {
      message.bytes = toBase64(new Uint8Array(args));
    } else if (ArrayBuffer.isView(args)) {
      message.bytes = toBase64(new Uint8Array(args.buffer, args.byteOffset, args.byteLength));
    } else {
      message.args = args === undefined ? {} : args;
    }
    return JSON.stringify(message);
  }

  function invoke(cmd, args) {
    let text;
    try {
      text = envelope(cmd, args);
    } catch (error) {
      return Promise.reject(String((error && error.message) || error));
    }
    return post(text).then((reply) => {
      if (reply && reply.ok === true) return reply.value === undefined ? null : reply.value;
      throw reply && 'error' in reply ? reply.error : 'no answer from the native side';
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
    window.confirm = function confirm(message) {
      return invoke('shell.dialog.confirm', { message: message === undefined ? '' : String(message) });
    };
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
