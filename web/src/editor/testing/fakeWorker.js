import { prestartModel } from '../worker/prestartModel.js';
import { pageTextAnswer } from '../../model/pagedef/pageFile.js';
import { readPageText } from '../../model/pagedef/yamlText.js';

// Stands in for the document-model worker: records what the editor posts,
// answers "templates" with "model_ready" the first time and reads page
// files' texts, as the model does.
export class FakeWorker {
  constructor(url) {
    this.url = url;
    this.posted = [];
    this.listeners = { message: new Set(), messageerror: new Set() };
    this.terminated = false;
    this.templatesCompiled = false;
    this.answer = null;
  }

  addEventListener(type, listener) {
    this.listeners[type].add(listener);
  }

  removeEventListener(type, listener) {
    this.listeners[type].delete(listener);
  }

  postMessage(message) {
    this.posted.push(structuredClone(message));
    if (message.type === 'templates' && !this.templatesCompiled) {
      this.templatesCompiled = true;
      this.emit({ type: 'model_ready', response: 'true' });
    } else if (message.type === 'read_page') {
      const { type, request, requestId } = message;
      this.emit({ type, requestId, response: pageTextAnswer(request, readPageText) });
    } else if (this.answer) {
      const reply = this.answer(message);
      if (reply) for (const m of [].concat(reply)) this.emit(m);
    }
  }

  emit(data) {
    setTimeout(() => this.listeners.message.forEach((listener) => listener({ data: structuredClone(data) })), 0);
  }

  terminate() {
    this.terminated = true;
  }

  postedOfType(type) {
    return this.posted.filter((m) => m.type === type);
  }
}

// A model started early by the entry (see worker/prestartModel.js) on fake
// workers; `workers` lists every worker it started, the early one first.
export function prestartOnFakes(moduleUrl) {
  const workers = [];
  const start = (url) => {
    const worker = new FakeWorker(url);
    workers.push(worker);
    return worker;
  };
  return { prestarted: prestartModel(moduleUrl, { start }), workers };
}
