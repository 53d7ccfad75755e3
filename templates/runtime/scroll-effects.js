// Scroll effects of a story page: overlays that appear once scrolled into
// view, the play-when-visible pass for background videos and snapping the
// window to full-height banners. Defines window.ScrollEffects and
// window.onScroll; starting them is left to the page (scroll-start.js on a
// published page).
(function () {
  'use strict';

  const THROTTLE_MS = 167;
  const SNAP_LOCK_MS = 800;
  const KEY_SNAP_SLACK_PX = 60;
  // A target this close to the current position is no snap: cancelling the
  // event would leave the window where it is.
  const SNAP_MIN_DISTANCE_PX = 1;

  function viewportHeight() {
    return window.innerHeight || document.documentElement.clientHeight;
  }

  // True when the element's top edge is at or above the given share of the
  // viewport height; an element scrolled past above the window counts too.
  function seen(element, percent = 100) {
    const line = Math.round((viewportHeight() * percent) / 100);
    return element.getBoundingClientRect().top <= line;
  }

  function showElement(element) {
    const delay = element.getAttribute('data-animation-delay');
    const time = element.getAttribute('data-animation-time');
    if (delay) element.style.animationDelay = delay;
    if (time) {
      element.style.animationDuration = time;
      element.style.transitionDuration = time;
    }
    element.classList.add('scrolled');
  }

  function onScroll() {
    const pending = document.querySelectorAll('.scroll-element.scroll-to-show:not(.scrolled)');
    for (const element of pending) {
      if (seen(element)) showElement(element);
    }
  }

  function prefersReducedMotion() {
    return !!(window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches);
  }

  // Under reduced motion nothing is ever marked: the style sheet shows every
  // overlay. firstPass shows overlays already in view without scrolling.
  function startScrollToShow(options) {
    if (prefersReducedMotion()) return false;
    const throttle = new window.Throttle();
    if (!options || options.firstPass !== false) onScroll();
    window.addEventListener('scroll', () => throttle.run(window.onScroll || onScroll, THROTTLE_MS));
    return true;
  }

  // Starts background videos that are in view and marked to autoplay, and
  // pauses those below the window. A video whose author switched autostart
  // off is left to its controls.
  function playWhenVisible() {
    for (const video of document.querySelectorAll('.play-when-visible > video')) {
      if (!(video instanceof HTMLVideoElement)) continue;
      if (seen(video)) {
        if (video.paused && video.autoplay) {
          const started = video.play();
          if (started && typeof started.catch === 'function') started.catch(() => {});
        }
      } else if (!video.paused) {
        video.pause();
      }
    }
  }

  function nearBanner(banners) {
    const y = window.scrollY;
    for (const banner of banners) {
      const rect = banner.getBoundingClientRect();
      const top = y + rect.top;
      const bottom = top + rect.height;
      if (y < bottom && y + window.innerHeight > top) return { top, bottom };
    }
    return null;
  }

  function wheelTarget(banner, deltaY) {
    const y = window.scrollY;
    const h = window.innerHeight;
    if (deltaY > 0) return y < banner.top ? banner.top : banner.bottom;
    if (banner.top < y && y < banner.bottom) return banner.top;
    if (banner.bottom - h <= y && y < banner.bottom) return banner.top;
    return null;
  }

  function keyTarget(banner, key) {
    const y = window.scrollY;
    const h = window.innerHeight;
    const snapped = banner.top - KEY_SNAP_SLACK_PX <= y && y <= banner.top + KEY_SNAP_SLACK_PX;
    if (snapped) return key === 'ArrowDown' ? banner.bottom : banner.top - h;
    if (key === 'ArrowDown') return y < banner.top && banner.top - y < h ? banner.top : null;
    return banner.top < y && y < banner.bottom ? banner.top : null;
  }

  // Installs the wheel and arrow-key snapping for the given banners and
  // returns a function that removes it again (null when there are none).
  function installBannerSnapping(bannerList) {
    const banners = Array.from(bannerList || []);
    if (banners.length === 0) return null;
    let locked = false;
    let unlockTimer = null;

    function snap(event, target) {
      if (target === null) return;
      const destination = Math.max(0, target);
      if (Math.abs(destination - window.scrollY) <= SNAP_MIN_DISTANCE_PX) return;
      event.preventDefault();
      locked = true;
      window.scrollTo({ top: destination, behavior: 'smooth' });
      unlockTimer = setTimeout(() => {
        locked = false;
        unlockTimer = null;
      }, SNAP_LOCK_MS);
    }

    function onWheel(event) {
      if (locked) return;
      const banner = nearBanner(banners);
      if (banner) snap(event, wheelTarget(banner, event.deltaY));
    }

    function onKeyDown(event) {
      if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
      if (locked) return;
      const banner = nearBanner(banners);
      if (banner) snap(event, keyTarget(banner, event.key));
    }

    document.addEventListener('wheel', onWheel, { passive: false });
    document.addEventListener('keydown', onKeyDown);
    return function uninstall() {
      document.removeEventListener('wheel', onWheel);
      document.removeEventListener('keydown', onKeyDown);
      if (unlockTimer !== null) clearTimeout(unlockTimer);
    };
  }

  window.onScroll = onScroll;
  window.ScrollEffects = {
    THROTTLE_MS,
    seen,
    showElement,
    onScroll,
    prefersReducedMotion,
    startScrollToShow,
    playWhenVisible,
    installBannerSnapping,
  };
})();
