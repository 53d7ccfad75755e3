// Drives the built document-model worker from a page and forwards each of
// its answers to the preview, as the editor's preview sync does. Runs in the
// page: pass it to page.evaluate or a WebDriver script. Its argument:
//   workerUrl, templates, steps: [type, request | {blockIndex}],
//   forward: name of a global function (data, command, selector)
// and it resolves to the list of answers' block ids in page order. Answers
// carry their definition as the change since the previous answer (see
// web/src/shared/definitionChange.js, which a page script cannot import): the
// ids follow the changes to the block list.
export async function modelConversation({ workerUrl, templates, steps, forward, commands }) {
  const worker = new Worker(workerUrl, { type: 'module' });
  const waitFor = (type) =>
    new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${type} from the worker`)), 40000);
      worker.addEventListener('message', function onMessage(event) {
        if (event.data?.type !== type) return;
        worker.removeEventListener('message', onMessage);
        clearTimeout(timer);
        resolve(event.data);
      });
    });
  worker.postMessage({
    type: 'init_msg_handlers',
    request: { blockType: {}, docVersion: '1.0', isDev: false, mimeTypes: {} },
  });
  const ready = waitFor('model_ready');
  worker.postMessage({ type: 'templates', request: templates });
  await ready;
  let blockIds = [];
  for (const [type, request] of steps) {
    const answered = waitFor(type);
    const resolved =
      request && typeof request === 'object' && 'blockIndex' in request ? blockIds.at(request.blockIndex) : request;
    worker.postMessage({ type, request: resolved });
    const { response } = await answered;
    const change = response.definitionChange;
    if (change?.whole) blockIds = (change.whole.blocks ?? []).map((block) => block.id);
    else if (change?.blocks) {
      const { at, remove, insert, from } = change.blocks;
      const placed = insert.map((block, i) => (from?.[i] >= 0 ? blockIds[from[i]] : block.id));
      blockIds = [...blockIds.slice(0, at), ...placed, ...blockIds.slice(at + remove)];
    }
    if (response.changed) window[forward](response.html, commands[type] ?? 'replace', response.target);
  }
  worker.terminate();
  return blockIds;
}
