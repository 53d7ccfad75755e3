import { invoke } from './invoke.js';
import { SERVICE } from './names.js';

export function getVersion() {
  return invoke(SERVICE.appVersion);
}

export function getName() {
  return invoke(SERVICE.appName);
}
