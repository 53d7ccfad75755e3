import { act } from 'react';
import PropTypes from 'prop-types';
import { vi } from 'vitest';
import { BackendProvider } from '../backend/BackendProvider.jsx';
import { ConfigProvider } from '../config/ConfigProvider.jsx';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { configDocument } from '../testing/fixtures.js';

// The native commands the server settings use, answered from a table that a
// test can override; `invoke` records every call.
export function fakeBackend(overrides = {}) {
  const handlers = {
    read_install_config: () => ({ webmap: [{ name: 'Main', url: 'http://gis1' }] }),
    install_config_mtime: () => 1700000000,
    get_active_csp_hosts: () => ['gis1'],
    update_csp_hosts: () => null,
    ...overrides,
  };
  const invoke = vi.fn(async (cmd, args = {}) => {
    if (!Object.hasOwn(handlers, cmd)) throw `Unknown command: ${cmd}`;
    return handlers[cmd](args);
  });
  return { invoke, getVersion: vi.fn(async () => '0.1.0') };
}

export function EditorProviders({ backend, env = 'prod', children }) {
  return (
    <DebugProvider env={env}>
      <ConfigProvider config={configDocument()} env={env}>
        <BackendProvider invoke={backend.invoke} getVersion={backend.getVersion}>
          {children}
        </BackendProvider>
      </ConfigProvider>
    </DebugProvider>
  );
}

EditorProviders.propTypes = {
  backend: PropTypes.shape({ invoke: PropTypes.func, getVersion: PropTypes.func }).isRequired,
  env: PropTypes.string,
  children: PropTypes.node,
};

// Types `value` into an input as a user would, so React sees the change.
export async function typeInto(input, value) {
  const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  await act(async () => {
    setter.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

export async function click(element) {
  await act(async () => {
    element.dispatchEvent(new MouseEvent('click', { bubbles: true }));
  });
}

// The button whose text or accessible label is `label`, anywhere in the page.
export function button(label) {
  return [...document.querySelectorAll('button')].find(
    (candidate) => candidate.textContent === label || candidate.getAttribute('aria-label') === label,
  );
}
