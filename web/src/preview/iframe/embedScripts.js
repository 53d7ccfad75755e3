// The map servers' embed scripts in the head: one per map element, known by
// the map element id in their address (the query value "controlTag").
import { blockTypeRegistry } from '../../blocks/registry.js';
import { log } from '../../shared/log.js';

const EMBED_SCRIPTS = 'script[data-embed-script]';

// A block section carries its type identifier as a class; these are the
// side-text ones, whose map sits in an element of its own.
const SIDE_TEXT_CLASSES = Object.values(blockTypeRegistry.blockTypeOfRole('sidetext').defaultTypes);

export function controlTagOf(url) {
  try {
    return new URL(url, document.baseURI).searchParams.get('controlTag') ?? '';
  } catch {
    return '';
  }
}

export function embedScripts() {
  return [...document.querySelectorAll(EMBED_SCRIPTS)];
}

// Compared as whole values: "map-1" must not find the script of "map-10".
export function embedScriptsFor(controlTag) {
  return embedScripts().filter((script) => controlTagOf(script.getAttribute('src')) === controlTag);
}

export function createEmbedScript(entry) {
  const controlTag = controlTagOf(entry.url);
  const script = document.createElement('script');
  script.defer = true;
  script.src = entry.url;
  script.setAttribute('data-embed-script', '');
  script.setAttribute('data-hash', String(entry.hash ?? ''));
  script.addEventListener('error', () => window.onEmbedFailure?.(controlTag));
  return script;
}

export function replaceAllEmbedScripts(entries) {
  for (const script of embedScripts()) script.remove();
  for (const entry of entries) document.head.append(createEmbedScript(entry));
}

function unmount(controlTag) {
  const broker = window.WebMapBroker;
  if (broker?.maps?.[controlTag]) broker.unmountMap(controlTag);
}

// The entry of a block: the one for the block's own id (a map block), or
// for a side-text block the one for its map element.
function entryForBlock(block, blockId, entries) {
  const own = entries.find((entry) => controlTagOf(entry.url) === blockId);
  if (own) return own;
  const isSideText = SIDE_TEXT_CLASSES.some((name) => block.classList.contains(name));
  const mapId = isSideText ? block.querySelector('.map-embed[id]')?.id : undefined;
  return mapId ? entries.find((entry) => controlTagOf(entry.url) === mapId) : undefined;
}

// mode: "replace" (the block was edited) or "append" (the block is new).
export function updateBlockEmbedScript(block, entries, mode) {
  const blockId = block.getAttribute('data-block-id');
  if (!blockId) {
    log.error("[updateEmbedScripts] No 'data-block-id' attribute found on block. Update aborted.");
    return;
  }
  const entry = entryForBlock(block, blockId, entries);
  if (!entry) return;
  const controlTag = controlTagOf(entry.url);
  const found = embedScriptsFor(controlTag);
  if (found.length > 1) {
    log.warn(
      'Multiple Web Map embed scripts found with the same element ID (controlTag), they should be unique:',
      controlTag,
    );
  }
  const script = createEmbedScript(entry);
  if (found.length === 0) {
    document.head.append(script);
  } else if (mode === 'replace') {
    unmount(controlTag);
    let old = found.find((candidate) => candidate.getAttribute('data-hash') === String(entry.hash));
    if (!old) {
      log.warn(`No matching script found (${entry.hash}), replacing first script`);
      old = found[0];
    }
    old.replaceWith(script);
  } else {
    unmount(controlTag);
    document.head.append(script);
  }
}

// Removing a map element (or, with none, a whole page): its script goes;
// when no other map stays, every embed script goes and the map server's
// loader cleans up after itself.
export function removeMapScripts(mapElement) {
  const maps = [...document.querySelectorAll('.map-embed')];
  const id = mapElement?.id;
  let othersRemain;
  if (id) {
    othersRemain = maps.some((element) => element !== mapElement);
    for (const script of embedScriptsFor(id)) script.remove();
  } else {
    othersRemain = maps.length > 1;
  }
  if (othersRemain) return;
  for (const script of embedScripts()) script.remove();
  const loader = window.Tornwel?.loader;
  if (loader && typeof loader.cleanUp === 'function') loader.cleanUp();
}
