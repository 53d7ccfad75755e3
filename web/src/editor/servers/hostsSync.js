import debounce from 'lodash.debounce';
import { log } from '../../shared/log.js';

export const STORE_SETTLE_MS = 200;
export const SYNC_SETTLE_MS = 100;

function sameList(a, b) {
  return a.length === b.length && a.every((value, i) => value === b[i]);
}

// Keeps the native allowed-hosts list equal to the addresses of the editor's
// servers. Both triggers feed one debounced call, so a burst of edits ends in
// a single update with the final list; a list equal to the one stored last
// is not sent again.
export function createHostsSync({ readUrls, updateHosts }) {
  let seen;
  let sent;

  const send = debounce(() => {
    const urls = readUrls();
    if (sent && sameList(sent, urls)) return;
    Promise.resolve()
      .then(() => updateHosts(urls))
      .then(() => {
        sent = urls;
      })
      .catch((error) => {
        log.error('Failed to sync hostnames:', error);
      });
  }, SYNC_SETTLE_MS);
  const storeChanged = debounce(send, STORE_SETTLE_MS);

  return {
    // Called with the addresses drawn at each render.
    urlsSeen(urls) {
      if (seen && sameList(seen, urls)) return;
      seen = [...urls];
      send();
    },
    // Called whenever the store reports a write of the list.
    storeChanged,
    // Sends what is still pending at once; used when the component goes.
    flush() {
      storeChanged.flush();
      send.flush();
    },
  };
}
