// The web interface calls the native side only by the names of
// interface/names.json, the file the native build compiles its command table
// and service table from (tests/bridge/interface_names_test.cpp checks that
// side). Here: every name the web interface uses is in that file, and every
// command in it is used.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

import names from '../../../interface/names.json' with { type: 'json' };
import { COMMAND, SERVICE, STORE_OPERATIONS } from './names.js';

const webSrc = fileURLToPath(new URL('..', import.meta.url));

function sourceFiles(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) return sourceFiles(full);
    return /\.(js|jsx|mjs)$/.test(entry.name) && !/\.test\.(js|jsx|mjs)$/.test(entry.name) ? [full] : [];
  });
}

const sources = sourceFiles(webSrc).map((file) => ({
  file: path.relative(webSrc, file),
  text: readFileSync(file, 'utf8'),
}));

function matches(pattern) {
  return sources.flatMap(({ file, text }) => [...text.matchAll(pattern)].map((m) => ({ file, name: m[1] })));
}

describe('names shared with the native side', () => {
  it('gives each of the 23 commands and each service one constant', () => {
    expect(names.commands).toHaveLength(23);
    expect(Object.keys(COMMAND)).toHaveLength(23);
    expect(Object.values(COMMAND)).toEqual(names.commands);
    expect(COMMAND.openFileB64).toBe('open_file_b64');
    expect(SERVICE.appVersion).toBe('shell.app.version');
    expect(new Set(Object.values(SERVICE)).size).toBe(Object.keys(SERVICE).length);
  });

  it('uses only constants that exist', () => {
    const unknown = [
      ...matches(/\bCOMMAND\.(\w+)/g).filter(({ name }) => !(name in COMMAND)),
      ...matches(/\bSERVICE\.(\w+)/g).filter(({ name }) => !(name in SERVICE)),
    ];
    expect(unknown).toEqual([]);
  });

  it('writes no command or service name by hand outside the page-side bridge', () => {
    const literal = matches(/\binvoke\(\s*['"`]([^'"`]*)['"`]/g).filter(
      ({ file, name }) => !file.endsWith('ipc-user-script.js') && !name.startsWith('${'),
    );
    expect(literal).toEqual([]);
    // The page-side bridge is injected by the native side, outside the bundle,
    // and cannot import: its service names are checked against the file.
    const services = new Set(Object.values(SERVICE));
    const bridgeNames = matches(/['"](shell\.[a-z_.]+)['"]/g).filter(({ file }) => file.endsWith('ipc-user-script.js'));
    expect(bridgeNames.length).toBeGreaterThan(0);
    expect(bridgeNames.filter(({ name }) => !services.has(name))).toEqual([]);
  });

  it('calls the store only with operations the native side grants', () => {
    const operations = matches(/#call\('(\w+)'/g).filter(({ file }) => file.endsWith('store.js'));
    expect(operations.length).toBeGreaterThan(0);
    expect(operations.filter(({ name }) => !STORE_OPERATIONS.includes(name))).toEqual([]);
  });

  it('calls every command the native side offers', () => {
    const used = new Set(matches(/\bCOMMAND\.(\w+)/g).map(({ name }) => COMMAND[name]));
    expect(names.commands.filter((name) => !used.has(name))).toEqual([]);
  });
});
