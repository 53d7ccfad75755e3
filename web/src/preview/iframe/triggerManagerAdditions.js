// The preview's changes to the page run-time's trigger manager: it is
// started again whenever interactions or trigger links change, so it must
// never give a link a second click handler, and it keeps the trigger
// indicators in step with the page.
import {
  addTriggerIndicators,
  cancelTriggerIndicators,
  indicatorState,
  removeTriggerIndicators,
  scheduleTriggerIndicators,
} from './triggerIndicators.js';

const hasEntries = (object) => Boolean(object) && Object.keys(object).length > 0;
const BLOCK_ELEMENTS = new Set(['HEADER', 'FOOTER', 'SECTION']);

let indicatorObserver = null;

function addsBlock(records) {
  return records.some((record) =>
    [...record.addedNodes].some((node) => BLOCK_ELEMENTS.has(node.tagName) && node.classList.contains('block')),
  );
}

function watchBlocksForIndicators() {
  if (indicatorObserver) return;
  indicatorObserver = new MutationObserver((records) => {
    if (indicatorState.inserting || !addsBlock(records)) return;
    scheduleTriggerIndicators(1);
  });
  indicatorObserver.observe(document.body, { childList: true, subtree: true });
}

// Replaces init and reset of the page's trigger manager.
export function extendTriggerManager(manager) {
  if (!manager || manager.previewExtended) return;
  manager.previewExtended = true;
  manager.init = function init() {
    // Links already bound keep their one handler: boundTriggers is kept.
    this.bindClickHandlers();
    this.checkScrollTriggers();
    cancelTriggerIndicators();
    scheduleTriggerIndicators(25);
    watchBlocksForIndicators();
  };
  const reset = manager.reset.bind(manager);
  manager.reset = function resetAndClear() {
    reset();
    removeTriggerIndicators();
  };
}

export function restartTriggerManager() {
  const manager = window.triggerManager;
  if (manager && hasEntries(window.pageActions) && hasEntries(window.pageTriggers)) manager.init();
  else removeTriggerIndicators();
}

export function redrawTriggerIndicators() {
  addTriggerIndicators();
}

function addsIdLink(records) {
  return records.some((record) =>
    [...record.addedNodes].some(
      (node) => node.nodeType === Node.ELEMENT_NODE && (node.matches('a[id]') || node.querySelector('a[id]')),
    ),
  );
}

// New blocks may bring trigger links that need their click handlers.
export function watchForTriggerLinks() {
  new MutationObserver((records) => {
    if (addsIdLink(records)) window.triggerManager?.init();
  }).observe(document.body, { childList: true, subtree: true });
}
