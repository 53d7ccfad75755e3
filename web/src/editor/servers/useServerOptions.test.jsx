// @vitest-environment jsdom
import PropTypes from 'prop-types';
import { afterEach, describe, expect, it } from 'vitest';
import { render, settle } from '../testing/render.jsx';
import { t } from '../i18n/translate.js';
import { useServerOptions } from './useServerOptions.js';
import { EditorProviders, fakeBackend } from './testProviders.jsx';

const servers = [
  { id: 1, name: 'Main', url: 'http://gis1' },
  { id: 2, name: 'Added', url: 'http://gis2' },
];

let options;
function Probe({ editing, record }) {
  options = useServerOptions(servers, editing, record, t);
  return null;
}

Probe.propTypes = { editing: PropTypes.bool, record: PropTypes.object };

let view;
afterEach(async () => {
  await view?.unmount();
  sessionStorage.clear();
});

describe('useServerOptions', () => {
  it('badges servers whose host the policy of this run lacks and keeps that answer for the session', async () => {
    const backend = fakeBackend({ get_active_csp_hosts: () => ['gis1'] });
    view = await render(
      <EditorProviders backend={backend}>
        <Probe editing record={{ server: 'http://gis3/maps' }} />
      </EditorProviders>,
    );
    await settle();
    expect(options.map((option) => [option.label, Boolean(option.badge)])).toEqual([
      ['Main', false],
      ['Added', true],
      ['New Server (gis3)', true],
    ]);
    expect(JSON.parse(sessionStorage.getItem('folvaren_startup_csp_hosts'))).toEqual(['gis1']);
    expect(backend.invoke.mock.calls.filter(([cmd]) => cmd === 'get_active_csp_hosts')).toHaveLength(1);
  });
});
