// Limits work done on frequent events: the first call of a burst runs its
// callback timeMs later; calls made while that timer is pending are dropped.
(function () {
  'use strict';

  class Throttle {
    constructor() {
      this.running = false;
    }

    run(callback, timeMs) {
      if (this.running) return;
      this.running = true;
      setTimeout(() => {
        try {
          callback();
        } finally {
          // A callback that throws must not stop every later run.
          this.running = false;
        }
      }, timeMs);
    }
  }

  window.Throttle = Throttle;
})();
