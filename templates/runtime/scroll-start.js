// Starts the scroll effects of a published page: the video pass as soon as
// the document has been parsed, overlays and banner snapping once it is ready.
(function () {
  'use strict';

  const effects = window.ScrollEffects;
  effects.playWhenVisible();
  document.addEventListener('DOMContentLoaded', () => {
    effects.startScrollToShow({ firstPass: true });
    effects.installBannerSnapping(document.querySelectorAll('.banner'));
  });
})();
