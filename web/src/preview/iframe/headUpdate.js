// Applies the head data that comes with block messages to the document head.
import { replaceAllEmbedScripts, updateBlockEmbedScript } from './embedScripts.js';

function updateFavicon(href) {
  let link = /** @type {HTMLLinkElement | null} */ (document.head.querySelector('link[rel="icon"]'));
  if (!link) {
    link = document.createElement('link');
    link.rel = 'icon';
    document.head.append(link);
  }
  if (link.getAttribute('href') !== href) link.setAttribute('href', href);
}

// block: with one, only that block's embed script changes (mode "replace"
// or "append"); without one, all embed scripts are replaced.
export function updateHead(head, block = null, mode = 'replace') {
  if (!head || typeof head !== 'object') return;
  if (typeof head.title === 'string' && head.title !== document.title) document.title = head.title;
  const themeStyle = document.getElementById('theme_css');
  if (head.themeCss && themeStyle && themeStyle.textContent !== head.themeCss) themeStyle.textContent = head.themeCss;
  if (head.favicon) updateFavicon(head.favicon);
  const entries = Array.isArray(head.embedUrls) ? head.embedUrls : [];
  if (entries.length === 0) return;
  if (block) updateBlockEmbedScript(block, entries, mode);
  else replaceAllEmbedScripts(entries);
}

export function hasEmbedUrls(head) {
  return Array.isArray(head?.embedUrls) && head.embedUrls.length > 0;
}
