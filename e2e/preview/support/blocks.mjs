// Block markup as the document model renders it for the preview.
export const header = (id, title = 'Title') =>
  `<header class="block" data-block-id="${id}" role="banner">\n<div class="content">${title}</div>\n</header>`;

export const footer = (id, text = 'Footer') =>
  `<footer class="block" data-block-id="${id}">\n<div><p>${text}</p></div>\n</footer>`;

export const centred = (id, content = '<p>Text</p>') =>
  `<section class="centred block" data-block-id="${id}">\n${content}\n</section>`;

export const mapBlock = (id) => `<section class="map-embed block" data-block-id="${id}" id="${id}"></section>`;

export const sideTextMap = (id, mapId) =>
  `<section class="sidetext block" data-block-id="${id}">\n<div class="scroll-element feature">\n` +
  `<div class="map-embed" id="${mapId}"></div>\n</div>\n<div class="narrative">\n<p>Beside the map</p>\n</div>\n</section>`;

export const head = (extra = {}) => ({
  title: 'Story',
  favicon: '',
  locale: '',
  publish: false,
  themeCss: '',
  webmap: false,
  actions: {},
  triggers: {},
  ...extra,
});

export function embedEntry(server, mapName, controlTag) {
  const url = new URL(`embedded/map/${mapName}`, server);
  url.search = new URLSearchParams({
    controlTag,
    errorcallback: 'window.wmErrorCallback',
    x: '1000',
    y: '2000',
    resolution: '50',
    callback: 'window.wmMount',
    layersLoadedCallback: 'window.wmLoaded',
  }).toString();
  return { hash: String(url.href.length), url: url.href };
}
