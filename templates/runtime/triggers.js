// Map interactions of a story page: which element's scroll triggers fire
// while the reader scrolls (ScrollTriggerHandler) and the trigger manager
// that binds click-trigger links and runs actions step by step through
// window.WebMapBroker. Reads window.pageActions, window.pageTriggers and
// window.triggeredOnce each time, so a page may replace them.
(function () {
  'use strict';

  const CLICK_TRIGGER_SELECTOR = 'a[id][href="javascript:void(0)"]';
  const SCROLL_ELEMENT_SELECTOR = ['h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'p', 'span', 'blockquote']
    .map((tag) => tag + '[id]')
    .join(', ');
  const VIEW_COMMANDS = ['pan', 'zoom'];
  const LAYER_COMMANDS = {
    'show-layer': 'showLayer',
    'show-basemap': 'showBasemap',
    'hide-layer': 'hideLayer',
    'hide-basemap': 'hideBasemap',
  };

  // Links that already carry a click handler, whichever manager bound it.
  const linksWithHandler = new WeakSet();

  function isEmpty(object) {
    return !object || Object.keys(object).length === 0;
  }

  function triggersOf(id) {
    const all = window.pageTriggers || {};
    return Object.prototype.hasOwnProperty.call(all, id) ? all[id] : undefined;
  }

  function actionOf(id) {
    const all = window.pageActions || {};
    return Object.prototype.hasOwnProperty.call(all, id) ? all[id] : undefined;
  }

  function onceKey(elementId, trigger) {
    return elementId + '-' + trigger.triggerId;
  }

  function viewportHeight() {
    return window.innerHeight || document.documentElement.clientHeight;
  }

  function rectInZone(rect, threshold) {
    return rect.top <= threshold * viewportHeight() && rect.bottom >= 0;
  }

  // A start-up direction of "none" matches either direction.
  function sameDirection(a, b) {
    return a === b || a === 'none' || b === 'none';
  }

  class ScrollTriggerHandler {
    constructor() {
      this.lastTriggered = null;
      this.lastTriggeredDirection = null;
      this.lastScrollPosition = window.scrollY;
      this.scrollDirection = 'none';
    }

    setScrollDirection() {
      const position = window.scrollY;
      if (position > this.lastScrollPosition) this.scrollDirection = 'down';
      else if (position < this.lastScrollPosition) this.scrollDirection = 'up';
      else this.scrollDirection = 'none';
      this.lastScrollPosition = position;
    }

    inTriggerZone(element, threshold = 1 / 3) {
      return rectInZone(element.getBoundingClientRect(), threshold);
    }

    hasPendingTrigger(element) {
      const list = triggersOf(element.id);
      if (!Array.isArray(list) || list.length === 0) return false;
      const done = window.triggeredOnce;
      return list.some((trigger) => !trigger.once || !done || !done.has(onceKey(element.id, trigger)));
    }

    findTriggerCandidates(elements) {
      const up = { element: null, position: Infinity };
      const down = { element: null, position: -Infinity };
      for (const element of elements) {
        if (!this.hasPendingTrigger(element)) continue;
        const rect = element.getBoundingClientRect();
        if (!rectInZone(rect, 1 / 3)) continue;
        if (rect.top < up.position) {
          up.element = element;
          up.position = rect.top;
        }
        if (rect.top > down.position) {
          down.element = element;
          down.position = rect.top;
        }
      }
      return { up, down };
    }

    getDirectionalCandidate(candidates) {
      return this.scrollDirection === 'up' ? candidates.up : candidates.down;
    }

    shouldExecuteTrigger(element) {
      return element !== this.lastTriggered || !sameDirection(this.scrollDirection, this.lastTriggeredDirection);
    }

    triggered(element) {
      this.lastTriggered = element;
      this.lastTriggeredDirection = this.scrollDirection;
    }

    oneTimeTrigger(element) {
      const list = triggersOf(element.id);
      if (!Array.isArray(list) || list.length === 0) return false;
      if (element.tagName.toLowerCase() === 'a') return false;
      return list.some((trigger) => trigger.once === true);
    }
  }

  class TriggerManager {
    constructor(scrollTriggerHandler) {
      this.boundTriggers = new Set();
      this.scrollTriggerHandler = scrollTriggerHandler || new ScrollTriggerHandler();
      this.clickTriggerSelector = CLICK_TRIGGER_SELECTOR;
      this.scrollElementSelector = SCROLL_ELEMENT_SELECTOR;
    }

    init() {
      this.boundTriggers.clear();
      this.bindClickHandlers();
      this.checkScrollTriggers();
    }

    reset() {
      this.boundTriggers.clear();
    }

    setScrollDirection() {
      this.scrollTriggerHandler.setScrollDirection();
    }

    bindClickHandlers() {
      if (isEmpty(window.pageActions)) return;
      for (const link of document.querySelectorAll(this.clickTriggerSelector)) {
        if (this.boundTriggers.has(link)) continue;
        this.boundTriggers.add(link);
        if (linksWithHandler.has(link)) continue;
        linksWithHandler.add(link);
        link.addEventListener('click', (event) => this.onTriggerClick(event, link));
      }
    }

    // A click trigger runs its first trigger's action on every click and
    // never follows the link.
    onTriggerClick(event, link) {
      event.preventDefault();
      const list = triggersOf(link.id);
      if (!Array.isArray(list) || list.length === 0) {
        console.warn('Click trigger not found for ID:', link.id);
        return;
      }
      const action = actionOf(list[0].action);
      if (!action) {
        console.warn('Click trigger failed, no action found for ID:', link.id);
        return;
      }
      this.executeAction(action);
    }

    checkScrollTriggers() {
      const elements = document.querySelectorAll(this.scrollElementSelector);
      if (elements.length === 0) return;
      const handler = this.scrollTriggerHandler;
      const candidate = handler.getDirectionalCandidate(handler.findTriggerCandidates(elements)).element;
      if (!candidate || !handler.shouldExecuteTrigger(candidate)) return;
      // Recorded only once an action has started: an element whose maps have
      // not mounted yet stays a candidate for the check that follows loading.
      let recorded = false;
      this.executeScrollTrigger(candidate, () => {
        if (recorded) return;
        recorded = true;
        handler.triggered(candidate);
      });
    }

    // Runs the element's triggers one after another. onStart is called each
    // time an action starts; the first start happens before this returns.
    async executeScrollTrigger(element, onStart) {
      const broker = window.WebMapBroker;
      if (!broker) {
        console.warn('Cannot run trigger, map broker not available.');
        return;
      }
      if (isEmpty(window.pageTriggers)) {
        console.warn('No page trigger definitions set');
        return;
      }
      const list = triggersOf(element.id);
      if (!Array.isArray(list) || list.length === 0) {
        console.warn('No scroll trigger found with ID:', element.id);
        return;
      }
      for (const trigger of list) {
        const key = onceKey(element.id, trigger);
        const done = window.triggeredOnce;
        if (trigger.once && done && done.has(key)) continue;
        const action = actionOf(trigger.action);
        if (!action) {
          console.warn('No action found with ID:', trigger.action);
          continue;
        }
        if (!broker.hasMapWithId(action.target)) {
          console.warn('Map not registered with broker:', action.target);
          continue;
        }
        const running = this.executeAction(action);
        // Marked as it starts, so a check during the run cannot start it again.
        if (trigger.once && done) done.add(key);
        if (onStart) onStart(trigger);
        await running;
      }
    }

    async executeAction(action) {
      const broker = window.WebMapBroker;
      if (!broker) {
        console.error('Cannot run action, broker not available');
        return;
      }
      const mapId = action.target;
      if (!broker.hasMapWithId(mapId)) {
        console.warn('Cannot run action, map not found:', mapId);
        return;
      }
      const steps = Array.isArray(action.steps) ? action.steps : [];
      if (action.concurrent) {
        for (const batch of this.groupStepsIntoBatches(steps)) {
          await Promise.all(batch.map((step) => this.runStep(mapId, step, broker)));
        }
      } else {
        for (const step of steps) await this.runStep(mapId, step, broker);
      }
    }

    // One failing step is reported and does not stop the others.
    async runStep(mapId, step, broker) {
      try {
        await this.executeStep(mapId, step, broker);
      } catch (error) {
        console.error('Step failed:', step && step.command, error);
      }
    }

    async executeStep(mapId, step, broker) {
      const command = step && step.command;
      const params = (step && step.params) || {};
      if (command === 'pan') {
        await broker.panTo(mapId, params.x, params.y);
      } else if (command === 'zoom') {
        await broker.zoom(mapId, params.resolution);
      } else if (Object.prototype.hasOwnProperty.call(LAYER_COMMANDS, command)) {
        const operation = LAYER_COMMANDS[command];
        const names = Array.isArray(params) ? params : Object.values(params);
        await Promise.allSettled(names.map((name) => Promise.resolve().then(() => broker[operation](mapId, name))));
      } else if (command === 'show-marker' || command === 'hide-marker') {
        await this.executeMarkerStep(mapId, command === 'show-marker', params, step.meta || {}, broker);
      } else {
        console.warn('Unknown step command:', command);
      }
    }

    async executeMarkerStep(mapId, show, params, meta, broker) {
      const pick = (name) => (params[name] ? params[name] : meta[name]);
      // A step saved without a marker id stands for the marker at its own
      // location, so that two such markers on one map are two markers.
      const markerId = pick('markerId') || 'marker@' + params.x + ',' + params.y;
      const colour = pick('colour');
      const opacity = pick('opacity');
      if (!broker.getMarker(mapId, markerId)) {
        // A marker placed only to be hidden must not fade in first.
        broker.addMarker(mapId, params.x, params.y, { id: markerId, colour, opacity, visible: show });
      }
      if (show) await broker.showMarker(mapId, markerId, Number(opacity) || 1);
      else await broker.hideMarker(mapId, markerId);
    }

    groupStepsIntoBatches(steps) {
      const batches = [];
      if (!Array.isArray(steps) || steps.length === 0) return batches;
      let batch = [];
      let viewCommands = new Set();
      for (const step of steps) {
        const command = step && step.command;
        const isView = VIEW_COMMANDS.includes(command);
        if (isView && viewCommands.has(command)) {
          batches.push(batch);
          batch = [];
          viewCommands = new Set();
        }
        batch.push(step);
        if (isView) viewCommands.add(command);
      }
      if (batch.length > 0) batches.push(batch);
      return batches;
    }
  }

  window.ScrollTriggerHandler = ScrollTriggerHandler;
  window.TriggerManager = TriggerManager;
})();
