// Joins the page definition and block rendering modules to the page
// generator. The generator asks for:
//   compileTemplates(texts), hasTemplates()
//   useDefinition(def)            the page whose triggers and actions count
//   renderBlock(block, publish)   one block's HTML
//   headData(def)                 {data, warnings}: the head data record
//   renderHead(data), renderPage({head, blocks, locale})
//   resetHeadingIds(), resetBlockHeadingIds(id), setThemeCss(css)
//
// One map whose address cannot be used must not fail the whole head: its
// embed entry is left out and the reason comes back as a warning.
import { PageDef } from '../pagedef/pageDef.js';
import { createRenderer, webmapEmbedUrl } from '../render/index.js';

export function createRenderingAdapter({ typeRegistry, types, mimeTypes, mediaManager, debug }) {
  let current = {};
  const { templates, triggers, head } = createRenderer({
    typeRegistry,
    blockTypes: types,
    mimeTypes,
    getDefinition: () => current,
    debug,
  });

  let warnings = [];
  head.webmapEmbedUrl = (record) => {
    try {
      return webmapEmbedUrl(record);
    } catch (err) {
      warnings.push(err.message);
      return null;
    }
  };

  return {
    compileTemplates: (texts) => templates.compileTemplates(texts),
    hasTemplates: () => templates.hasTemplates(),
    useDefinition: (def) => {
      current = def ?? {};
    },
    renderBlock: (block, publish) => templates.renderBlock(block, publish, mediaManager),
    headData(def) {
      warnings = [];
      const data = head.render(def);
      if (Array.isArray(data.embedUrls)) data.embedUrls = data.embedUrls.filter((entry) => entry !== null);
      return { data, warnings };
    },
    renderHead: (data) => templates.renderHead(data),
    renderPage: (data) => templates.renderPage(data),
    resetHeadingIds: () => triggers.resetHeadingIds(),
    resetBlockHeadingIds: (id) => triggers.resetBlockHeadingIds(id),
    setThemeCss: (css) => head.setThemeCss(css),
  };
}

export const renderingParts = {
  renderer: (context) => createRenderingAdapter(context),
  pageDef: ({ version, debug }) => new PageDef({ version, debug }),
};
