// What the rest of the editor uses of the map-server settings.
export { ServerStore } from './ServerStore.js';
export { extractHostname, isHostAdmitted } from './hostnames.js';
export { useCspHosts } from './useCspHosts.js';
export { useServerOptions } from './useServerOptions.js';
export { useWebMapServers, reportServersAtStart } from './useWebMapServers.js';
export { BoundServerDialog } from './BoundServerDialog.jsx';
export { useSettingsDialog } from './useSettingsDialog.js';
export { BoundSettingsDialog } from './BoundSettingsDialog.jsx';
export { ServerDialog } from './ServerDialog.jsx';
