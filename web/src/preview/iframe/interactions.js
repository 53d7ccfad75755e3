// Installs the page's actions and triggers sent by the editor.
import { redrawTriggerIndicators } from './triggerManagerAdditions.js';
import { sendToEditor } from './editorChannel.js';
import { isControl } from './previewControls.js';
import { MessageTypes } from '../../shared/messages.js';

const hasEntries = (object) => Boolean(object) && Object.keys(object).length > 0;

// Triggers grouped by the element that starts them: a click trigger's link
// has the trigger's id, a scroll trigger names its element in `origin`.
export function groupTriggers(triggers, hasElement = (id) => document.getElementById(id) !== null) {
  const grouped = {};
  const missing = [];
  for (const [triggerId, trigger] of Object.entries(triggers ?? {})) {
    const elementId = trigger?.type === 'click' ? triggerId : trigger?.origin;
    if (!elementId || !hasElement(elementId)) {
      missing.push(triggerId);
      continue;
    }
    (grouped[elementId] ??= []).push({ ...trigger, triggerId });
  }
  return { grouped, missing };
}

function sameInteractions(actions, grouped) {
  const current = window.pageActions ?? {};
  const currentTriggers = window.pageTriggers ?? {};
  return (
    Object.keys(actions).length === Object.keys(current).length &&
    Object.keys(grouped).length === Object.keys(currentTriggers).length &&
    JSON.stringify(actions) === JSON.stringify(current) &&
    JSON.stringify(grouped) === JSON.stringify(currentTriggers)
  );
}

// Run-once records live only while their trigger exists and is run-once.
export function pruneTriggeredOnce(grouped, triggeredOnce = window.triggeredOnce) {
  const live = new Set();
  for (const [elementId, list] of Object.entries(grouped)) {
    for (const trigger of list) if (trigger.once) live.add(`${elementId}-${trigger.triggerId}`);
  }
  for (const key of [...triggeredOnce]) if (!live.has(key)) triggeredOnce.delete(key);
}

let retryObserver = null;

function stopRetry() {
  retryObserver?.disconnect();
  retryObserver = null;
}

const NAMED_CONTENT = 'h1[id], h2[id], h3[id], h4[id], h5[id], h6[id], p[id], a[id]';

function mayBringTriggerElements(records) {
  // The preview's own buttons and indicators bring no trigger elements.
  const added = records.flatMap((record) => [...record.addedNodes]).filter((node) => !isControl(node));
  if (added.length > 5) return true;
  return added.some(
    (node) =>
      node.nodeType === Node.ELEMENT_NODE &&
      (node.id || (node.classList.contains('block') && node.querySelector(NAMED_CONTENT))),
  );
}

function bind(actions, triggers) {
  const { grouped, missing } = groupTriggers(triggers);
  sendToEditor({ command: MessageTypes.triggersMissing, triggerIds: missing });
  const placed = Object.keys(grouped).length > 0;
  if (placed || !hasEntries(triggers)) {
    if (sameInteractions(actions, grouped)) {
      redrawTriggerIndicators();
    } else {
      pruneTriggeredOnce(grouped);
      window.setPageActions(actions);
      window.setPageTriggers(grouped);
    }
  }
  return missing.length > 0;
}

// payload: {data, def} from the document model's answers, or {actions,
// triggers} from the editor's state. An empty update from the editor's state
// is ignored while interactions are held (it may come late, before the
// editor has the page), unless the author made it in the interactions
// editor (`authored`).
export function installInteractions(payload) {
  const fromModel = Boolean(payload) && Object.hasOwn(payload, 'def');
  const authoritative = fromModel || payload?.authored === true;
  const source = (fromModel ? payload.data : payload) ?? {};
  const actions = source.actions ?? {};
  const triggers = source.triggers ?? {};
  const empty = !hasEntries(actions) && !hasEntries(triggers);
  const holding = hasEntries(window.pageActions) || hasEntries(window.pageTriggers);
  if (empty && !authoritative && holding) return;
  stopRetry();
  if (!bind(actions, triggers)) return;
  retryObserver = new MutationObserver((records) => {
    if (!mayBringTriggerElements(records)) return;
    stopRetry();
    bind(actions, triggers);
  });
  retryObserver.observe(document.body, { childList: true, subtree: true });
}
