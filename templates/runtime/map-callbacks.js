// The page callbacks that map-server embed scripts call, named in their
// addresses: a map has mounted, its layers have loaded, it failed to load.
(function () {
  'use strict';

  window.wmMount = function wmMount(event) {
    const map = event && event.map;
    if (!map) {
      console.warn('[wmMount] Called without a map');
      return;
    }
    const broker = window.WebMapBroker;
    broker.registerMap(map);
    const target = map.getTarget();
    // With the wheel zoom off, the wheel scrolls the page over a map.
    broker.setMouseWheelZoom(typeof target === 'object' ? target?.id : target, false);
  };

  // An element already in the trigger zone starts its actions once its map
  // is there.
  window.wmLoaded = function wmLoaded() {
    if (window.triggerManager) window.triggerManager.checkScrollTriggers();
  };

  window.wmErrorCallback = function wmErrorCallback(error) {
    console.error('[wmErrorCallback] Error loading Web Map:', error);
  };
})();
