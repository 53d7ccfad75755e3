// @vitest-environment jsdom
import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useDocModelStartup } from './useDocModelStartup.js';
import { MODEL_READY_EVENT } from './responseHandlers.js';

globalThis.IS_REACT_ACT_ENVIRONMENT = true;

const SET = { page: '{{page}}', head: '{{head}}' };

function fakeBroker(connected) {
  const waiting = new Set();
  const broker = {
    isConnected: connected,
    sent: [],
    onConnect(callback) {
      if (broker.isConnected) {
        callback();
        return () => {};
      }
      waiting.add(callback);
      return () => waiting.delete(callback);
    },
    connect() {
      broker.isConnected = true;
      for (const callback of [...waiting]) callback();
    },
    sendToModel: vi.fn((message) => broker.sent.push({ message, afterRenders: renders })),
  };
  return broker;
}

let renders = 0;
let root;
let results;

function Probe({ broker, templates, initialised }) {
  renders += 1;
  results.push(useDocModelStartup(broker, templates, initialised));
  return null;
}

function mount(props) {
  renders = 0;
  results = [];
  root = createRoot(document.createElement('div'));
  act(() => root.render(<Probe {...props} />));
  return (next) => act(() => root.render(<Probe {...props} {...next} />));
}

afterEach(() => {
  act(() => root?.unmount());
  root = null;
});

describe('useDocModelStartup', () => {
  it('sends the template set in the same turn as the model is found initialised, with no render between', () => {
    const broker = fakeBroker(true);
    mount({ broker, templates: SET, initialised: true });
    expect(broker.sent).toEqual([{ message: { type: 'templates', request: SET }, afterRenders: 1 }]);
  });

  it('waits for the broker to connect, then sends at once', () => {
    const broker = fakeBroker(false);
    mount({ broker, templates: SET, initialised: true });
    expect(broker.sendToModel).not.toHaveBeenCalled();
    act(() => broker.connect());
    expect(broker.sendToModel).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['an empty set', {}, true],
    ['a model not yet initialised', SET, false],
  ])('sends nothing for %s', (_, templates, initialised) => {
    const broker = fakeBroker(true);
    mount({ broker, templates, initialised });
    expect(broker.sendToModel).not.toHaveBeenCalled();
  });

  it('sends a set once, and a different set again', () => {
    const broker = fakeBroker(true);
    const update = mount({ broker, templates: SET, initialised: true });
    update({ templates: SET });
    expect(broker.sendToModel).toHaveBeenCalledTimes(1);
    const changed = { ...SET, head: '{{other}}' };
    update({ templates: changed });
    expect(broker.sent.map((entry) => entry.message.request)).toEqual([SET, changed]);
  });

  it('is ready only once the model answers, and marks that moment', () => {
    const broker = fakeBroker(true);
    mount({ broker, templates: SET, initialised: true });
    expect(results.at(-1)).toBe(false);
    act(() => document.dispatchEvent(new Event(MODEL_READY_EVENT)));
    expect(results.at(-1)).toBe(true);
    expect(performance.getEntriesByName('folvaren:startup-ready', 'mark')).toHaveLength(1);
  });
});
