import { createStorage } from '../state/storage.js';
import { isSameServer, nextServerId, numberInstallServers, serverRecords, withInstallServer } from './serverList.js';

export const SERVERS_KEY = 'folvaren_servers_webmap';
export const LAST_INSTALL_KEY = 'folvaren_last_install';

// The installer's server entries; an empty list, with a warning, when its
// configuration holds none. A failed read rejects.
async function readInstallEntries(backend) {
  const entries = serverRecords((await backend.readInstallConfig())?.webmap);
  if (entries.length === 0) console.warn('No installer config servers found');
  return entries;
}

// The editor's list of map servers in local storage. One instance serves the
// whole editor; every write of the list is reported to the change callbacks.
export class ServerStore {
  static #instance;

  static getInstance() {
    if (!ServerStore.#instance) ServerStore.#instance = new ServerStore(createStorage(window.localStorage));
    return ServerStore.#instance;
  }

  #storage;
  #callbacks = new Set();

  // `storage` is a storage wrapper (get, store, remove).
  constructor(storage) {
    this.#storage = storage;
  }

  getWebMapServers() {
    try {
      return serverRecords(this.#storage.get(SERVERS_KEY));
    } catch (error) {
      console.error('Failed to read Web Map servers:', error);
      return [];
    }
  }

  hasServers() {
    return this.getWebMapServers().length > 0;
  }

  // Appends `server`, giving it an id when it has none. With the duplicate
  // check on, a server already stored is not added and the answer is false.
  addWebMapServer(server, checkDuplicate = true) {
    const servers = this.getWebMapServers();
    if (checkDuplicate && servers.some((stored) => isSameServer(stored, server))) return false;
    const entry =
      server.id === undefined || server.id === null ? { ...server, id: nextServerId(servers) } : { ...server };
    return this.#write([...servers, entry]);
  }

  removeWebMapServer(id) {
    const servers = this.getWebMapServers();
    if (!servers.some((server) => server.id === id)) {
      console.warn('No server found in local storage with ID:', id);
      return false;
    }
    return this.#write(servers.filter((server) => server.id !== id));
  }

  clearServers() {
    return this.#write([]);
  }

  onServersChanged(callback) {
    this.#callbacks.add(callback);
    return () => {
      this.#callbacks.delete(callback);
    };
  }

  // Replaces the list by the installer's whole list. False when the
  // installer's configuration has no servers or cannot be read.
  async restoreInstallConfigServers(backend) {
    try {
      const entries = await readInstallEntries(backend);
      if (entries.length === 0) return false;
      return this.#write(numberInstallServers(entries));
    } catch (error) {
      console.error('Failed to load install config servers:', error);
      return false;
    }
  }

  // Takes over the installer's first server once per installation: when no
  // installation has been merged yet, or the installer's file is newer than
  // the one merged last. True when the list changed.
  async syncInstallConfigServers(backend) {
    try {
      const entries = await readInstallEntries(backend);
      if (entries.length === 0) return false;
      const modified = await backend.getInstallConfigModTime();
      if (!modified) return false;
      const lastInstall = this.#storage.get(LAST_INSTALL_KEY);
      if (lastInstall !== undefined && !(modified > Number.parseInt(lastInstall, 10))) return false;
      if (!this.#write(withInstallServer(this.getWebMapServers(), entries[0]))) return false;
      this.#storage.store(LAST_INSTALL_KEY, String(modified));
      return true;
    } catch (error) {
      console.error('Install config check failed:', error);
      return false;
    }
  }

  #write(servers) {
    try {
      this.#storage.store(SERVERS_KEY, servers);
    } catch (error) {
      console.error('Failed to store Web Map servers:', error);
      return false;
    }
    for (const callback of [...this.#callbacks]) {
      try {
        callback(servers);
      } catch (error) {
        console.error('Web Map servers change callback failed:', error);
      }
    }
    return true;
  }
}
