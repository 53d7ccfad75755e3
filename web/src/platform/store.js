import { invoke } from './invoke.js';
import { SERVICE } from './names.js';

// A key-value store kept by the native side in a file of the application data
// folder. Changes are kept in memory until save().
class Store {
  constructor(path) {
    this.path = path;
    /** Where a damaged file was kept when it was opened, if it was damaged. @type {string | undefined} */
    this.keptAs = undefined;
  }

  #call(operation, args = {}) {
    return invoke(`${SERVICE.storePrefix}${operation}`, { path: this.path, ...args });
  }

  get(key) {
    return this.#call('get', { key });
  }

  set(key, value) {
    return this.#call('set', { key, value: value === undefined ? null : value });
  }

  has(key) {
    return this.#call('has', { key });
  }

  delete(key) {
    return this.#call('delete', { key });
  }

  clear() {
    return this.#call('clear');
  }

  keys() {
    return this.#call('keys');
  }

  values() {
    return this.#call('values');
  }

  entries() {
    return this.#call('entries');
  }

  length() {
    return this.#call('length');
  }

  save() {
    return this.#call('save');
  }

  reload() {
    return this.#call('reload');
  }
}

// Opens (and reads, the first time) the store file `fileName`, e.g. "settings.bin".
export async function load(fileName) {
  const store = new Store(String(fileName));
  const opened = await invoke(`${SERVICE.storePrefix}load`, { path: store.path });
  // A damaged file was renamed aside and the store starts empty.
  if (opened?.damaged) store.keptAs = String(opened.keptAs ?? '');
  return store;
}
