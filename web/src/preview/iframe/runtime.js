// The page run-time shared with published pages, taken from templates/ so
// that there is one copy. Published pages load these as module scripts in
// this order; the preview starts scroll effects its own way (scrollStart.js)
// and the trigger manager as a published page does.
import '../../../../templates/runtime/embed-failure.js';
import '../../../../templates/runtime/throttle.js';
import '../../../../templates/runtime/scroll-effects.js';
import '../../../../templates/runtime/map-broker.js';
import '../../../../templates/runtime/map-callbacks.js';
import '../../../../templates/runtime/triggers.js';
import '../../../../templates/runtime/triggers-start.js';
import baseCss from '../../../../templates/runtime/base.css?raw';

export const baseStyleSheet = baseCss;
