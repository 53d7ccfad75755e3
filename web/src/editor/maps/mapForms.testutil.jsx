import { act } from 'react';
import PropTypes from 'prop-types';
import { vi } from 'vitest';
import shipped from '../../../../config/app-config.json';
import { settle } from '../testing/render.jsx';
import { BLOCK_TYPES, configDocument, recordingSessionCopy } from '../testing/fixtures.js';
import { renderBlockView } from '../blocks/blockView.testutil.jsx';
import { BackendProvider } from '../backend/BackendProvider.jsx';
import { ConfigProvider } from '../config/ConfigProvider.jsx';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { AppStateProvider } from '../state/AppStateProvider.jsx';
import { createInitialState } from '../state/initialState.js';
import { InteractionsState } from '../interactions/InteractionsState.jsx';
import { PreviewProvider } from '../preview/PreviewContext.jsx';
import { SERVERS_KEY } from '../servers/ServerStore.js';
import { MapStateProvider, useMapState } from './MapStateProvider.jsx';
import { mapStateMessageHandlers } from './mapStateMessages.js';
import { asPreviewSends } from './previewMaps.testutil.js';

// Servers as the tests store them: two whose hosts this run admits and one
// added since the start.
export const SERVERS = [
  { id: 1, name: 'Main', url: 'http://gis1' },
  { id: 2, name: 'Second', url: 'http://gis2/' },
  { id: 3, name: 'Fresh', url: 'http://gis3' },
];
export const ADMITTED_HOSTS = ['gis1', 'gis2'];

export const MAPS = {
  'http://gis1': [
    { name: 'hills', centre: { x: -5000.25, y: 7000, resolution: 20 }, crs: 27700 },
    { name: 'coast', centre: { x: 1000, y: 2000.5, resolution: 50 }, crs: 3857 },
    { name: 'nocentre', crs: 27700 },
  ],
  'http://gis2/': [{ name: 'bay', centre: { x: 1, y: 2, resolution: 5 }, crs: 27700 }],
};

// A map-list fetch answered at once from MAPS (any other server fails).
export function mapListFetch(maps = MAPS) {
  return vi.fn(async (url) => {
    const server = Object.keys(maps).find(
      (address) => url === `${address}${address.endsWith('/') ? '' : '/'}embedded/maps`,
    );
    if (!server) return new Response('{}', { status: 404, statusText: 'Not Found' });
    return new Response(JSON.stringify({ maps: maps[server] }));
  });
}

function MapStateProbe({ into }) {
  into.current = useMapState();
  return null;
}
MapStateProbe.propTypes = { into: PropTypes.object.isRequired };

// The block view with the map forms' providers around it. Returns the view
// of renderBlockView plus: sentToPreview (the preview sender spy), mapState(),
// preview(message) (a message from the preview, as sent), fromMap(message)
// (a pick answer or zoom report for the editor's request, as the preview's
// own code tags it), answer(block) (the
// document model's answer filling formValues), chooseOption(name, value).
export async function renderMapForms({ definition, services = {}, servers = SERVERS } = {}) {
  localStorage.setItem(SERVERS_KEY, JSON.stringify(servers));
  const sentToPreview = vi.fn();
  const mapStateRef = { current: null };
  const backend = {
    invoke: vi.fn(async (cmd) => (cmd === 'get_active_csp_hosts' ? ADMITTED_HOSTS : null)),
    getVersion: async () => '0.1.0',
  };
  const config = { ...configDocument(), crs: shipped.crs };
  const wrap = (tree) => (
    <DebugProvider env="prod">
      <ConfigProvider config={config} env="prod">
        <BackendProvider invoke={backend.invoke} getVersion={backend.getVersion}>
          <AppStateProvider
            blockTypes={BLOCK_TYPES}
            initialState={createInitialState(config, 'en-GB')}
            sessionCopy={recordingSessionCopy().sessionCopy}
          >
            <MapStateProvider>
              <InteractionsState>
                <PreviewProvider value={sentToPreview}>
                  <MapStateProbe into={mapStateRef} />
                  {tree}
                </PreviewProvider>
              </InteractionsState>
            </MapStateProvider>
          </AppStateProvider>
        </BackendProvider>
      </ConfigProvider>
    </DebugProvider>
  );
  const view = await renderBlockView({ definition, services: { enterInteractions: vi.fn(), ...services }, wrap });
  await settle(10);
  const handlers = () => mapStateMessageHandlers(mapStateRef.current);
  return Object.assign(view, {
    sentToPreview,
    mapState: () => mapStateRef.current,
    async preview(message) {
      await act(async () => handlers()[message.command](message));
      await settle();
    },
    fromMap(message) {
      const sent = sentToPreview.mock.calls.map(([data, command]) => ({ command, data }));
      return this.preview(asPreviewSends(sent, message));
    },
    async answer(block) {
      await view.run(({ formState }) => formState.setFormValues(block));
      await settle(5);
    },
    async chooseOption(name, value) {
      const combo = view.q(`#muiselect_${name.toLowerCase()}`);
      await act(async () => combo.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })));
      await view.click(document.body.querySelector(`[role="listbox"] [role="option"][data-value="${value}"]`));
      await settle(10);
    },
    optionTexts(name) {
      return view.q(`#muiselect_${name.toLowerCase()}`).textContent;
    },
    field: (name) => view.q(`input[name="${name}"]`),
  });
}
