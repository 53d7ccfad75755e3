import { isHostAdmitted } from './hostnames.js';

// The badge of a server whose host the running policy does not admit yet.
export function restartBadge(t) {
  return {
    badgeContent: '!',
    color: 'warning',
    hint: t('settings.servers.restart-hint', 'New server requires restart'),
  };
}

function newServerLabel(url, t) {
  try {
    const host = new URL(url).hostname;
    return t('settings.servers.new-server-host', 'New Server ({host})', { host });
  } catch {
    return t('settings.servers.new-server', 'New Server');
  }
}

function withBadge(option, startupHosts, t) {
  return isHostAdmitted(option.value, startupHosts) ? option : { ...option, badge: restartBadge(t) };
}

// The choices of a server field: one per listed server, plus, when editing a
// block whose server is no longer listed, that block's server.
export function serverOptions(servers, editing, mapRecord, startupHosts, t) {
  const options = servers.map((server) => withBadge({ label: server.name, value: server.url }, startupHosts, t));
  const blockServer = mapRecord?.server;
  if (
    editing &&
    typeof blockServer === 'string' &&
    blockServer !== '' &&
    !servers.some((server) => server.url === blockServer)
  ) {
    options.push(withBadge({ label: newServerLabel(blockServer, t), value: blockServer }, startupHosts, t));
  }
  return options;
}
