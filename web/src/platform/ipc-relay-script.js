// The bridge's relay to the native side. The native shell injects this script
// at document start into the top frame only, in a script world of its own
// where alone the native message handler exists, with its configuration in
// place of the placeholder below; it is not part of the Vite bundle. Pages
// and frames run in the page's world and cannot reach this one: the only way
// to the native side is a call event on the top frame's own document, which
// the page-side bridge (ipc-user-script.js) sends. The per-launch token stays
// in this closure.
(function installFolvarenRelay(config) {
  'use strict';
  if (window.top !== window || window.location.origin !== config.origin) return;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.ipc;
  if (!channel || typeof channel.postMessage !== 'function') return;
  const post = channel.postMessage.bind(channel);
  const head = `{"token":${JSON.stringify(config.token)},`;
  const root = document;

  function answer(id, reply) {
    const detail =
      reply && reply.ok === true && typeof reply.value === 'string'
        ? `${id}\ns${reply.value}`
        : `${id}\nj${JSON.stringify(reply === undefined ? null : reply)}`;
    root.dispatchEvent(new CustomEvent(config.replyEvent, { detail }));
  }

  // A call is "<call>\n" and the JSON text of {cmd, args} or {cmd, bytes}.
  root.addEventListener(config.callEvent, (event) => {
    const text = /** @type {CustomEvent} */ (event).detail;
    if (typeof text !== 'string') return;
    const cut = text.indexOf('\n');
    if (cut < 1 || text[cut + 1] !== '{') return;
    event.preventDefault();
    const id = text.slice(0, cut);
    post(head + text.slice(cut + 2)).then(
      (reply) => answer(id, reply),
      (error) => answer(id, { ok: false, error: String((error && error.message) || error) }),
    );
  });
  // The native side puts the relay's configuration in place of this name.
})(__FOLVAREN_RELAY_CONFIG__);
