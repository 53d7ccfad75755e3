// A page shown further held: a page that stopped the editor again while its
// scripts were held (its layout or paint never ends, say) reaches the
// preview as one plain placeholder per block, its type and the start of its
// text, with none of its own markup, styles, theme, icon or maps. The markup
// is read in a document of its own that is never shown: nothing of it is
// laid out, loaded or run.

const EXCERPT_LENGTH = 160;

const escapeText = (text) => String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const escapeAttribute = (text) => escapeText(text).replace(/"/g, '&quot;');

function excerptOf(element) {
  for (const unseen of element.querySelectorAll('script, style, template, noscript')) unseen.remove();
  const text = (element.textContent ?? '').replace(/\s+/g, ' ').trim();
  return text.length > EXCERPT_LENGTH ? `${text.slice(0, EXCERPT_LENGTH)}…` : text;
}

export function blockPlaceholders(markup, definition) {
  const types = new Map();
  for (const block of Array.isArray(definition?.blocks) ? definition.blocks : []) {
    if (typeof block?.id === 'string') types.set(block.id, String(block.type ?? ''));
  }
  const parsed = new DOMParser().parseFromString(`<!DOCTYPE html><body>${markup}`, 'text/html');
  const out = [];
  for (const element of parsed.body.querySelectorAll(':scope > [data-block-id]')) {
    const id = element.getAttribute('data-block-id') ?? '';
    const type = types.get(id) ?? 'block';
    out.push(
      `<section class="block" data-block-id="${escapeAttribute(id)}"><p><strong>${escapeText(type)}</strong> ${escapeText(excerptOf(element))}</p></section>`,
    );
  }
  return out.join('\n');
}

// `html`: {head, body} as the preview's commands carry it.
export function heldPageMarkup(html, definition) {
  if (!html || typeof html !== 'object') return html;
  const held = { ...html };
  if (held.head && typeof held.head === 'object') {
    const { embedUrls: _maps, ...head } = held.head;
    held.head = { ...head, themeCss: '', favicon: '', webmap: false };
  }
  if (typeof held.body === 'string') held.body = blockPlaceholders(held.body, definition);
  return held;
}
