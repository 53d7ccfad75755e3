// What the rest of the editor uses of the map-server settings.
export { ServerStore } from './ServerStore.js';
export { extractHostname, isHostAdmitted } from './hostnames.js';
export { useCspHosts } from './useCspHosts.js';
export { useServerOptions } from './useServerOptions.js';
export { useWebMapServers, reportServersAtStart } from './useWebMapServers.jsx';
export { useSettingsDialog } from './useSettingsDialog.jsx';
export { ServerDialog } from './ServerDialog.jsx';
