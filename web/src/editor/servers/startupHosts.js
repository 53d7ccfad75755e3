import { log } from '../../shared/log.js';
export const STARTUP_HOSTS_KEY = 'folvaren_startup_csp_hosts';

function isHostList(value) {
  return Array.isArray(value) && value.every((host) => typeof host === 'string');
}

// The host names the security policy of this run admits: the first answer of
// get_active_csp_hosts after the application started. It is kept in session
// storage so that a reload of the web view within the run keeps it, even
// though the native list changes as servers are edited. Requests made while
// one is running share its answer.
export class StartupHosts {
  #session;
  #hosts;
  #request = null;

  // `getSession` gives the session storage (getItem, setItem).
  constructor(getSession = () => window.sessionStorage) {
    this.#session = getSession;
  }

  // The known list, reading the session copy when none is held yet;
  // undefined while unknown.
  current() {
    if (this.#hosts === undefined) this.#hosts = this.#readSession();
    return this.#hosts;
  }

  // Resolves to the list, asking `fetchHosts` only when no list is known and
  // no request is running.
  load(fetchHosts) {
    const known = this.current();
    if (known !== undefined) return Promise.resolve(known);
    if (!this.#request) {
      this.#request = Promise.resolve()
        .then(fetchHosts)
        .then((hosts) => {
          if (!isHostList(hosts)) throw new TypeError(`expected a list of host names, got ${JSON.stringify(hosts)}`);
          return hosts;
        })
        .catch((error) => {
          log.error('[useCspHosts] Failed to get CSP hosts:', error);
          return [];
        })
        .then((hosts) => {
          this.#hosts = hosts;
          this.#writeSession(hosts);
          this.#request = null;
          return hosts;
        });
    }
    return this.#request;
  }

  #readSession() {
    let text;
    try {
      text = this.#session().getItem(STARTUP_HOSTS_KEY);
    } catch (error) {
      log.warn('[useCspHosts] Failed to parse sessionStorage:', error);
      return undefined;
    }
    if (text === null || text === undefined) return undefined;
    try {
      const hosts = JSON.parse(text);
      if (!isHostList(hosts)) throw new TypeError(`not a list of host names: ${text}`);
      return hosts;
    } catch (error) {
      log.warn('[useCspHosts] Failed to parse sessionStorage:', error);
      return undefined;
    }
  }

  #writeSession(hosts) {
    try {
      this.#session().setItem(STARTUP_HOSTS_KEY, JSON.stringify(hosts));
    } catch (error) {
      log.warn('[useCspHosts] Failed to write to sessionStorage:', error);
    }
  }
}

// The one copy shared by the whole editor page.
export const sharedStartupHosts = new StartupHosts();
