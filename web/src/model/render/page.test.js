import { describe, expect, it } from 'vitest';
import { documentTree, el, rendererFor } from './elementTree.testutil.js';

describe('page template', () => {
  it.each([
    ['fr-FR', 'fr-FR'],
    ['', ''],
    ['"><script>', '"><script>'],
  ])('wraps head and blocks in a document with lang %j', (locale, lang) => {
    const { templates } = rendererFor();
    const blocks = ['<section class="spacer" style="height: 8px"></section>', '<footer><div></div></footer>'].join(
      '\n\n',
    );
    const html = templates.renderPage({ head: '<head><title>T</title></head>', blocks, locale });
    expect(html.startsWith('<!DOCTYPE html>')).toBe(true);
    expect(documentTree(html)).toEqual(
      el(
        'html',
        { lang },
        el('head', {}, el('title', {}, 'T')),
        el('body', {}, el('section', { class: 'spacer', style: 'height: 8px' }), el('footer', {}, el('div', {}))),
      ),
    );
  });

  it('reports whether head and page are compiled', () => {
    const { templates } = rendererFor();
    expect(templates.hasTemplates()).toBe(true);
    expect(typeof templates.getTemplate('head')).toBe('function');
  });
});
