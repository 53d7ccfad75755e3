// The names the native side answers to, from interface/names.json, the file
// the native build reads too: COMMAND holds the program's commands by
// camel-case key (COMMAND.openFileB64 is "open_file_b64"), SERVICE the shell's
// services (SERVICE.appVersion is "shell.app.version").
import names from '../../../interface/names.json' with { type: 'json' };

const camelCase = (name) => name.replace(/_([a-z0-9])/g, (_, next) => next.toUpperCase());

export const COMMAND = Object.freeze(Object.fromEntries(names.commands.map((name) => [camelCase(name), name])));

export const SERVICE = Object.freeze({ ...names.services });

export const STORE_OPERATIONS = Object.freeze([...names.storeOperations]);
