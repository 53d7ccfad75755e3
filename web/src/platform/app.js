import { invoke } from './invoke.js';

export function getVersion() {
  return invoke('shell.app.version');
}

export function getName() {
  return invoke('shell.app.name');
}
