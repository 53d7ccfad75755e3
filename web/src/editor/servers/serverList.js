// Pure rules over the stored list of map servers.

// One more than the largest numeric id in the list; 1 for a list without ids.
export function nextServerId(servers) {
  let largest = 0;
  for (const server of servers) {
    if (Number.isFinite(server?.id) && server.id > largest) largest = server.id;
  }
  return largest + 1;
}

// Whether `server` is already in the list as `stored`: the same id when it
// has one, otherwise the same address under the same name.
export function isSameServer(stored, server) {
  if (server.id !== undefined && server.id !== null) return stored.id === server.id;
  return stored.url === server.url && stored.name === server.name;
}

// Only records can be servers; anything else in a stored or installed list is
// dropped so that nothing downstream trips over it.
export function serverRecords(list) {
  return Array.isArray(list)
    ? list.filter((entry) => entry !== null && typeof entry === 'object' && !Array.isArray(entry))
    : [];
}

// The installer's whole list as a new server list, in its order. Entries keep
// their own id when it is a number not taken by an earlier entry; the others
// are numbered on from the largest id so far (1, 2, 3, ... for a list
// without ids).
export function numberInstallServers(entries) {
  const servers = [];
  const taken = new Set();
  for (const entry of entries) {
    const ownId = Number.isFinite(entry.id) && !taken.has(entry.id) ? entry.id : undefined;
    const id = ownId ?? nextServerId(servers);
    taken.add(id);
    servers.push({ ...entry, id });
  }
  return servers;
}

// The list after taking over the installer's first server: it replaces a
// stored server of the same address or name (keeping that server's id) and
// goes to the front; a server not yet stored joins at the front with a new id.
export function withInstallServer(servers, entry) {
  const index = servers.findIndex((stored) => stored.url === entry.url || stored.name === entry.name);
  if (index === -1) return [{ ...entry, id: nextServerId(servers) }, ...servers];
  const rest = servers.filter((_, i) => i !== index);
  return [{ ...entry, id: servers[index].id }, ...rest];
}

// The addresses of the servers, in list order.
export function serverUrls(servers) {
  return servers.map((server) => server.url);
}
