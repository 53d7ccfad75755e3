// Renders a page definition into a published page for the browser tests.
// Interim: blocks are written by hand following the block markup, with the
// real head template; replaced by the model's rendering once it exists.
import Handlebars from 'handlebars';
import { Marked } from 'marked';
import { assembleTemplate } from '../../../templates/assemble.mjs';
import { hashString, hashForHeadingId } from '../../../web/src/model/messages.js';

function slugOf(text) {
  return text.toLowerCase().trim().replace(/[^\p{L}\p{N}_]+/gu, '-');
}

export function headingId(blockId, text, occurrence = 1) {
  return `heading-${hashForHeadingId(`${blockId}:${slugOf(text)}:${occurrence}`)}`;
}

function markdown(text, blockId, def) {
  const counts = new Map();
  const marked = new Marked({
    renderer: {
      heading({ tokens, depth }) {
        const html = this.parser.parseInline(tokens);
        const slug = slugOf(html);
        const n = counts.get(slug) || 1;
        counts.set(slug, n + 1);
        return `<h${depth} id="heading-${hashForHeadingId(`${blockId}:${slug}:${n}`)}">${html}</h${depth}>\n`;
      },
    },
  });
  const html = marked.parse(text || '');
  return html.replace(/<a id="([^"]+)"( [^>]*)?>/g, (all, id, rest) => {
    const trigger = def.triggers && def.triggers[id];
    if (!trigger) return all;
    const href = def.actions && def.actions[trigger.action] ? ' href="javascript:void(0)"' : '';
    return `<a id="${id}"${href} ${rest ? rest.trim() : ''}>`;
  });
}

function embedUrl(record) {
  const server = new URL(record.server);
  const url = new URL(`${server.pathname.replace(/^\//, '')}/embedded/map/${record.map}`.replace(/^\/+/, '/'), server.origin);
  if (!url.pathname.startsWith('/')) url.pathname = `/${url.pathname}`;
  const query = new URLSearchParams();
  if (record.baseLayer) query.set('baseLayer', record.baseLayer);
  query.set('controlTag', record.id);
  query.set('errorcallback', 'window.wmErrorCallback');
  query.set('x', record.coords.x);
  query.set('y', record.coords.y);
  query.set('resolution', record.resolution);
  query.set('callback', 'window.wmMount');
  query.set('layersLoadedCallback', 'window.wmLoaded');
  url.search = query.toString();
  return { hash: hashString(url.href), url: url.href };
}

function headData(def) {
  const triggers = {};
  for (const [id, trigger] of Object.entries(def.triggers || {})) {
    const key = trigger.type === 'click' ? id : trigger.origin;
    if (!key) continue;
    (triggers[key] ||= []).push({ ...trigger, triggerId: id });
  }
  const maps = [];
  for (const block of def.blocks) {
    if (block.type === 'webmap91') maps.push(block);
    if (block.type?.startsWith('sidetext') && block.feature?.type === 'webmap91') maps.push(block.feature.content);
  }
  const data = {
    actions: def.actions || {},
    favicon: def.favicon || '',
    locale: def.locale || '',
    publish: true,
    themeCss: def.themeCss || '',
    title: def.title,
    triggers,
    webmap: maps.length > 0,
  };
  if (data.webmap) data.embedUrls = maps.map(embedUrl);
  return data;
}

function blockHtml(block, def) {
  const md = (text) => markdown(text, block.id, def);
  switch (block.type) {
    case 'header':
      return `<header${block.sticky ? ' class="stuck"' : ''} role="banner"><div class="content">${md(block.title)}</div></header>`;
    case 'banner':
      return `<section class="banner">${md(block.content)}</section>`;
    case 'centred':
      return `<section class="centred">${md(block.content)}</section>`;
    case 'footer':
      return `<footer><div>${md(block.content)}</div></footer>`;
    case 'spacer':
      return `<section class="spacer" style="height: ${block.height}px"></section>`;
    case 'webmap91':
      return `<section class="map-embed" id="${block.id}"></section>`;
    case 'sidetext':
      return `<section class="sidetext"><div class="scroll-element feature${block.feature.sticky ? ' stuck' : ''}"><div class="map-embed" id="${block.feature.content.id}"></div></div><div class="narrative">${md(block.narrative.content)}</div></section>`;
    case 'bg-image': {
      const s = block.screen;
      const classes = ['scroll-element', s.direction, 'screen', s.scroll_to_show ? 'scroll-to-show fade-in' : ''].filter(Boolean).join(' ');
      return `<section class="image-bg" style="background-image: url('${block.src || ''}');background-position: 50% 0%; background-size: cover;height: ${block.height}px"><div class="${classes}">${md(s.content)}</div></section>`;
    }
    case 'bg-video': {
      const v = block.video;
      const attrs = [v.autostart !== false && 'autoplay', v.controls && 'controls', v.muted !== false && 'muted', v.loop !== false && 'loop'].filter(Boolean).join(' ');
      return `<section class="play-when-visible video-bg"><video ${attrs}><source src="${v.src}" type="video/webm"></video></section>`;
    }
    default:
      throw new Error(`interim renderer: no markup for ${block.type}`);
  }
}

export function renderPage(def) {
  const hb = Handlebars.create();
  hb.registerHelper('json', (value) => JSON.stringify(value));
  const head = hb.compile(assembleTemplate('head'))(headData(def));
  const blocks = def.blocks.map((block) => blockHtml(block, def)).join('\n\n');
  return `<!DOCTYPE html><html lang="${def.locale || ''}">${head}<body>${blocks}</body></html>`;
}
