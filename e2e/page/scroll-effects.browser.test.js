// Scroll effects with a controlled clock: overlays shown once scrolled into
// view, reduced motion, banner snapping with the wheel and the arrow keys,
// and the video pass at start.
import { describe, expect, it } from 'vitest';
import { scrollToY, usePageHarness } from './support/harness.js';
import { EFFECT_IDS, bannerPage, videoPage } from './fixtures/effects.js';
import { headingId } from './support/render.js';

const h = usePageHarness();

// Snaps become instant and are recorded; listeners the page installs on the
// document are recorded by type.
const RECORD_SCROLLING = `
  window.__scrolls = [];
  window.__documentListeners = [];
  const scrollTo = window.scrollTo.bind(window);
  window.scrollTo = function (arg, y) {
    const top = typeof arg === 'object' ? arg.top : y;
    window.__scrolls.push({ top, behavior: typeof arg === 'object' ? arg.behavior : undefined });
    scrollTo({ top, behavior: 'instant' });
  };
  const add = Document.prototype.addEventListener;
  Document.prototype.addEventListener = function (type, listener, options) {
    window.__documentListeners.push({ type, passive: options && options.passive });
    return add.call(this, type, listener, options);
  };
`;

async function openBanners(options = {}) {
  const opened = await h.open(bannerPage(options), { clock: true, beforeLoad: RECORD_SCROLLING, ...options });
  const banner = await opened.page.evaluate(() => {
    const el = document.querySelector('.banner');
    if (!el) return null;
    const top = scrollY + el.getBoundingClientRect().top;
    return { top, bottom: top + el.getBoundingClientRect().height, h: innerHeight };
  });
  return { ...opened, banner };
}

function overlays(page) {
  return page.evaluate(() =>
    Array.from(document.querySelectorAll('.scroll-element.scroll-to-show')).map((el) => ({
      scrolled: el.classList.contains('scrolled'),
      opacity: getComputedStyle(el).opacity,
      animation: getComputedStyle(el).animationName,
    })),
  );
}

// Sends a wheel or key event through the document; true when cancelled.
function send(page, event) {
  return page.evaluate(({ kind, deltaY, key }) => {
    const e =
      kind === 'wheel'
        ? new WheelEvent('wheel', { deltaY, cancelable: true, bubbles: true })
        : new KeyboardEvent('keydown', { key, cancelable: true, bubbles: true });
    document.dispatchEvent(e);
    return e.defaultPrevented;
  }, event);
}

// Snaps are the smooth scrolls; the tests' own positioning is instant.
const snaps = (page) => page.evaluate(() => window.__scrolls.filter((s) => s.behavior === 'smooth'));
const lastSnap = async (page) => (await snaps(page)).at(-1) || null;
const snapCount = async (page) => (await snaps(page)).length;

describe('scroll-to-show overlays', () => {
  it('shows an overlay in view at once and one further down only after a throttled pass', async () => {
    const { page } = await openBanners();
    expect((await overlays(page)).map((o) => o.scrolled)).toEqual([true, false]);
    await page.evaluate(() => {
      window.__passes = 0;
      const pass = window.onScroll;
      window.onScroll = () => {
        window.__passes += 1;
        pass();
      };
    });
    const target = await page.evaluate(
      () => scrollY + document.querySelectorAll('.scroll-to-show')[1].getBoundingClientRect().top - 300,
    );
    await scrollToY(page, target - 40);
    await page.clock.runFor(100);
    await scrollToY(page, target - 20);
    await page.clock.runFor(50);
    await scrollToY(page, target);
    await page.clock.runFor(16);
    expect(await page.evaluate(() => window.__passes)).toBe(0);
    await page.clock.runFor(1);
    expect(await page.evaluate(() => window.__passes)).toBe(1);
    expect((await overlays(page)).map((o) => o.scrolled)).toEqual([true, true]);
    await page.clock.runFor(1000);
    expect(await page.evaluate(() => window.__passes)).toBe(1);
  });

  it('counts overlays above the window as seen when the page opens further down', async () => {
    const { page } = await h.open(bannerPage(), { clock: true, fragment: headingId(EFFECT_IDS.end, 'Far below') });
    expect(await page.evaluate(() => scrollY)).toBeGreaterThan(2000);
    // The jump to the fragment is a scroll event; its pass finds both overlays above the window.
    await page.clock.runFor(167);
    expect((await overlays(page)).map((o) => o.scrolled)).toEqual([true, true]);
  });

  it('never hides a shown overlay again', async () => {
    const { page } = await openBanners();
    await scrollToY(page, 5000);
    await page.clock.runFor(167);
    await scrollToY(page, 0);
    await page.clock.runFor(167);
    expect((await overlays(page)).map((o) => o.scrolled)).toEqual([true, true]);
  });

  it('honours animation delay and time written on an overlay', async () => {
    const html = (await import('./support/render.js')).renderPage({
      title: 'Timed',
      blocks: [
        {
          type: 'centred',
          id: EFFECT_IDS.intro,
          content:
            '<div class="scroll-element overlay scroll-to-show fade-in" data-animation-delay="0.5s" data-animation-time="3s">Timed</div>',
        },
      ],
    });
    const { page } = await h.openHtml(html, { clock: true });
    const style = await page.evaluate(() => {
      const el = document.querySelector('.scroll-to-show');
      return [
        el.classList.contains('scrolled'),
        el.style.animationDelay,
        el.style.animationDuration,
        el.style.transitionDuration,
      ];
    });
    expect(style).toEqual([true, '0.5s', '3s', '3s']);
  });

  it('under reduced motion shows every overlay from the start without marking or animating it', async () => {
    const { page } = await openBanners({ reducedMotion: 'reduce' });
    await scrollToY(page, 5000);
    await page.clock.runFor(1000);
    expect(await overlays(page)).toEqual([
      { scrolled: false, opacity: '1', animation: 'none' },
      { scrolled: false, opacity: '1', animation: 'none' },
    ]);
  });
});

describe('banner snapping', () => {
  // y and the expected target are given relative to the banner.
  const wheelCases = [
    ['down from above the banner snaps to its top', (b) => b.top - 100, 100, (b) => b.top],
    ['down at its top jumps to its bottom', (b) => b.top, 100, (b) => b.bottom],
    ['up from inside snaps back to its top', (b) => b.top + 150, -100, (b) => b.top],
    ['up in its lower part snaps to its top', (b) => b.bottom - 50, -100, (b) => b.top],
    ['up at its top is left to the browser', (b) => b.top, -100, null],
    ['up from above the banner is left to the browser', (b) => b.top - 100, -100, null],
  ];

  it.each(wheelCases)('wheel %s', async (_label, from, deltaY, expected) => {
    const { page, banner } = await openBanners();
    await scrollToY(page, from(banner));
    const before = await snapCount(page);
    const cancelled = await send(page, { kind: 'wheel', deltaY });
    expect(cancelled).toBe(expected !== null);
    if (expected === null) {
      expect(await snapCount(page)).toBe(before);
    } else {
      expect(await lastSnap(page)).toEqual({ top: expected(banner), behavior: 'smooth' });
    }
  });

  it('does not snap or cancel within 800 ms of a snap, and snaps again after', async () => {
    const { page, banner } = await openBanners();
    await scrollToY(page, banner.top - 100);
    expect(await send(page, { kind: 'wheel', deltaY: 100 })).toBe(true);
    await page.clock.runFor(799);
    expect(await send(page, { kind: 'wheel', deltaY: 100 })).toBe(false);
    expect(await send(page, { kind: 'key', key: 'ArrowDown' })).toBe(false);
    expect(await snapCount(page)).toBe(1);
    await page.clock.runFor(1);
    expect(await send(page, { kind: 'wheel', deltaY: 100 })).toBe(true);
    expect(await lastSnap(page)).toEqual({ top: banner.bottom, behavior: 'smooth' });
  });

  const keyCases = [
    ['ArrowDown within 60 px of the top jumps to the bottom', (b) => b.top + 50, 'ArrowDown', (b) => b.bottom],
    [
      'ArrowUp within 60 px of the top goes one window above it',
      (b) => b.top - 50,
      'ArrowUp',
      (b) => Math.max(0, b.top - b.h),
    ],
    ['ArrowDown from less than a window above snaps to the top', (b) => b.top - 200, 'ArrowDown', (b) => b.top],
    ['ArrowUp from inside snaps to the top', (b) => b.top + 200, 'ArrowUp', (b) => b.top],
    ['another key is ignored', (b) => b.top + 200, 'PageUp', null],
  ];

  it.each(keyCases)('%s', async (_label, from, key, expected) => {
    const { page, banner } = await openBanners();
    await scrollToY(page, from(banner));
    expect(await send(page, { kind: 'key', key })).toBe(expected !== null);
    if (expected !== null) expect(await lastSnap(page)).toEqual({ top: expected(banner), behavior: 'smooth' });
  });

  it('snaps with a real wheel turn and holds the banner in place', async () => {
    const { page, banner } = await openBanners();
    await scrollToY(page, banner.top - 100);
    await page.mouse.move(500, 300);
    await page.mouse.wheel(0, 100);
    await expect.poll(() => page.evaluate(() => scrollY)).toBe(banner.top);
  });

  it('installs no wheel or key handler on a page without banners', async () => {
    const { page } = await openBanners({ banners: false });
    const types = await page.evaluate(() => window.__documentListeners.map((l) => l.type));
    expect(types).not.toContain('wheel');
    expect(types).not.toContain('keydown');
  });

  it('registers its wheel handler as not passive', async () => {
    const { page } = await openBanners();
    const wheel = await page.evaluate(() => window.__documentListeners.filter((l) => l.type === 'wheel'));
    expect(wheel).toEqual([{ type: 'wheel', passive: false }]);
  });
});

describe('background videos at start', () => {
  // play() rejects as a browser refusing autoplay does; the video whose
  // source is "playing.webm" reports that it is playing.
  const RECORD_MEDIA = `
    window.__media = [];
    const name = (v) => (v.querySelector('source') || v).getAttribute('src').split('/').pop();
    HTMLMediaElement.prototype.play = function () {
      window.__media.push('play ' + name(this));
      return Promise.reject(new DOMException('refused', 'NotAllowedError'));
    };
    HTMLMediaElement.prototype.pause = function () { window.__media.push('pause ' + name(this)); };
    Object.defineProperty(HTMLMediaElement.prototype, 'paused', {
      configurable: true,
      get() { return !name(this).startsWith('playing'); },
    });
  `;

  it('starts only autoplay videos in view, pauses those below, swallows refusals and ignores later scrolling', async () => {
    const { page, errors, messages } = await h.open(videoPage(), { clock: true, beforeLoad: RECORD_MEDIA });
    expect(await page.evaluate(() => window.__media)).toEqual(['play sea.webm', 'pause playing.webm']);
    await scrollToY(page, 5000);
    await page.clock.runFor(1000);
    expect(await page.evaluate(() => window.__media)).toEqual(['play sea.webm', 'pause playing.webm']);
    expect(errors).toEqual([]);
    expect(messages.filter((m) => /Uncaught|NotAllowedError/.test(m.text))).toEqual([]);
  });
});
