import Handlebars from 'handlebars';
import { JSDOM } from 'jsdom';
import { describe, expect, it } from 'vitest';
import { jsonForScript, overlayClasses, registerHelpers } from './helpers.js';

const handlebars = Handlebars.create();
registerHelpers(handlebars);
const render = (text, data) => handlebars.compile(text)(data);

describe('json helper', () => {
  it.each([
    [{ 'action-1': { name: '</script><script>alert(1)</script>' } }],
    [{ name: '<!-- hidden' }],
    [{ layer: 'a & b > c', sep: '\u2028\u2029' }],
    [['plain', 1, true, null]],
  ])('writes %j so that it reads back unchanged and never closes the script', (value) => {
    const text = jsonForScript(value);
    expect(text).not.toMatch(/[<>&\u2028\u2029]/);
    expect(JSON.parse(text)).toEqual(value);
    expect(new Function(`return ${text};`)()).toEqual(value);

    const html = `<script>window.pageActions = ${render('{{{json value}}}', { value })};</script><p>after</p>`;
    const { document } = new JSDOM(html).window;
    expect(document.querySelectorAll('script')).toHaveLength(1);
    expect(document.querySelector('p').textContent).toBe('after');
  });

  it('writes null for an absent value', () => {
    expect(jsonForScript(undefined)).toBe('null');
  });
});

describe('cssClasses helper', () => {
  it.each([
    ['{{cssClasses banner=true block=block}}', { block: true }, ' class="banner block"'],
    ['{{cssClasses banner=true block=block}}', { block: false }, ' class="banner"'],
    ['{{cssClasses a_b_c=true z=1 y="y"}}', {}, ' class="a-b-c 1 y"'],
    ['{{cssClasses type=type block=block}}', { type: 'sidetext-right', block: true }, ' class="sidetext-right block"'],
    ['{{cssClasses block=block stuck=sticky}}', { block: false, sticky: false }, ''],
    ['{{cssClasses a=x b=y c=z d=w}}', { x: 0, y: '', z: null, w: false }, ''],
    ['{{cssClasses block="x\\" onclick=\\"y"}}', {}, ' class="x&quot; onclick&#x3D;&quot;y"'],
  ])('%s with %j writes %j', (text, data, expected) => {
    expect(render(text, data)).toBe(expected);
  });
});

describe('overlayStyles helper', () => {
  it.each([
    [{ direction: 'slide-up', overlay_type: 'text_screen' }, 'scroll-element slide-up screen'],
    [
      { direction: 'slide-up', overlay_type: 'centred_title', right: true, scroll_to_show: true },
      'scroll-element slide-up centred-title scroll-to-show fade-in',
    ],
    [
      { direction: 'slide-up', overlay_type: 'centred_title_screen', bottom_left: true },
      'scroll-element slide-up centred-title screen',
    ],
    [
      { direction: 'slide-from-left', overlay_type: 'text_screen', bottom_left: true, controls: true },
      'scroll-element slide-from-left screen bottom-left video-controls-offset',
    ],
    [
      { direction: 'slide-from-right', overlay_type: 'text_screen', bottom_right: true },
      'scroll-element slide-from-right screen bottom-right',
    ],
    [
      { direction: 'slide-up', overlay_type: 'text_screen', right: true, controls: true },
      'scroll-element slide-up screen right',
    ],
  ])('%j gives %s', (data, expected) => {
    expect(overlayClasses(data)).toBe(expected);
    expect(render('{{overlayStyles this}}', data)).toBe(expected);
  });
});
