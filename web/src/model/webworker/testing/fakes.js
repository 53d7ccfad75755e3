// Test doubles for the page generator: a definition holder with the reading
// defaults, and a renderer whose block HTML names the block and shows which
// anchors render as live trigger links.
export function fakePageDef() {
  let def = {};
  const normalise = (raw) => {
    const d = { locale: '', title: 'New Page', theme: 'default', version: '1.0', ...raw };
    if (!d.favicon) delete d.favicon;
    if (d.blocks === undefined || d.blocks === null) d.blocks = [];
    return d;
  };
  return {
    normaliseDef: normalise,
    setDefinition: (d) => {
      def = normalise(d);
    },
    setBlocks: (blocks) => {
      def = { ...def, blocks };
    },
    getDefinition: () => normalise(def),
    hasDefinition: () => Object.keys(def).length > 0,
  };
}

export function fakeRenderer({ badServers = [] } = {}) {
  const calls = { blocks: [], resets: [], blockResets: [] };
  let def = {};
  let themeCss = '';
  const renderer = {
    calls,
    compiled: false,
    hasTemplates: () => renderer.compiled,
    compileTemplates: () => {
      renderer.compiled = true;
    },
    useDefinition: (d) => {
      def = d ?? {};
    },
    setThemeCss: (css) => {
      themeCss = css;
    },
    resetHeadingIds: () => calls.resets.push(true),
    resetBlockHeadingIds: (id) => calls.blockResets.push(id),
    renderBlock: (block, publish) => {
      if (!renderer.compiled) throw new Error('Missing template');
      calls.blocks.push(block.id);
      const live = [...JSON.stringify(block).matchAll(/id=\\"([^"\\]+)\\"/g)].map(([, id]) => {
        const trigger = def.triggers?.[id];
        return trigger && def.actions?.[trigger.action] ? `live:${id}` : `dead:${id}`;
      });
      const attr = publish ? '' : ` data-block-id="${block.id}"`;
      return `<section${attr}>${block.type}${block.src ? ` ${block.src}` : ''}${live.map((l) => ` ${l}`).join('')}</section>`;
    },
    headData: (d) => {
      const warnings = (d.blocks ?? [])
        .filter((b) => badServers.includes(b.server))
        .map((b) => `Invalid URL in webmapEmbedUrl: '${b.server}'`);
      return { data: { title: d.title, themeCss, publish: d.publish ?? false }, warnings };
    },
    renderHead: (data) => `<head>${data.title}${data.themeCss}</head>`,
    renderPage: ({ head, blocks, locale }) => `<html lang="${locale}">${head}<body>${blocks}</body></html>`,
  };
  return renderer;
}
