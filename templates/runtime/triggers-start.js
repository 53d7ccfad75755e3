// Starts the map interactions of a published page once it has been parsed.
(function () {
  'use strict';

  const SCROLL_CHECK_MS = 167;

  document.addEventListener('DOMContentLoaded', () => {
    window.triggerManager = new window.TriggerManager(new window.ScrollTriggerHandler());
    if (Object.keys(window.pageTriggers || {}).length > 0) window.triggerManager.init();
    const throttle = new window.Throttle();
    window.addEventListener('scroll', () => {
      throttle.run(() => {
        window.triggerManager.setScrollDirection();
        window.triggerManager.checkScrollTriggers();
      }, SCROLL_CHECK_MS);
    });
  });
})();
