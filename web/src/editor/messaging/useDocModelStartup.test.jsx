// @vitest-environment jsdom
import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useDocModelStartup } from './useDocModelStartup.js';
import { MODEL_READY_EVENT } from './responseHandlers.js';
import { WorkerProvider } from '../worker/WorkerProvider.jsx';
import { FakeWorker, prestartOnFakes } from '../testing/fakeWorker.js';
import { MODULE_URL } from '../testing/startEditor.jsx';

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

const CONFIG = { model: { src: { prod: './bundle.model.js' } } };

// `prestarted`: a model the entry started early (see prestartModel.js);
// otherwise the provider starts a fake worker of its own.
function mount({ prestarted = null, ...props }) {
  renders = 0;
  results = [];
  root = createRoot(document.createElement('div'));
  const draw = (next) => (
    <WorkerProvider
      config={CONFIG}
      env="prod"
      moduleUrl={MODULE_URL}
      createWorker={prestarted ? undefined : (url) => new FakeWorker(url)}
      prestarted={prestarted}
    >
      <Probe {...props} {...next} />
    </WorkerProvider>
  );
  act(() => root.render(draw()));
  return (next) => act(() => root.render(draw(next)));
}

function earlyModel() {
  const { prestarted, workers } = prestartOnFakes(MODULE_URL);
  return { prestarted, worker: () => workers[0] };
}

const untilWorkerAnswers = () => act(() => new Promise((resolve) => setTimeout(resolve, 0)));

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

  describe('with a model the entry started', () => {
    it('counts as ready from the first drawing when the model answered before, and sends nothing again', async () => {
      const { prestarted, worker } = earlyModel();
      prestarted.start({ blockType: {} }, SET);
      await untilWorkerAnswers();
      const broker = fakeBroker(true);
      mount({ broker, templates: { ...SET }, initialised: true, prestarted });
      expect(results[0]).toBe(true);
      expect(broker.sendToModel).not.toHaveBeenCalled();
      expect(worker().postedOfType('templates')).toHaveLength(1);
    });

    it('becomes ready when the early model answers after the first drawing', async () => {
      const { prestarted } = earlyModel();
      prestarted.start({ blockType: {} }, SET);
      const broker = fakeBroker(true);
      mount({ broker, templates: SET, initialised: true, prestarted });
      expect(results.at(-1)).toBe(false);
      await untilWorkerAnswers();
      expect(results.at(-1)).toBe(true);
      expect(broker.sendToModel).not.toHaveBeenCalled();
    });

    it('sends a set that differs from the one the entry sent', async () => {
      const { prestarted } = earlyModel();
      prestarted.start({ blockType: {} }, SET);
      const broker = fakeBroker(true);
      const changed = { ...SET, head: '{{other}}' };
      mount({ broker, templates: changed, initialised: true, prestarted });
      expect(broker.sent.map((entry) => entry.message.request)).toEqual([changed]);
    });
  });
});
