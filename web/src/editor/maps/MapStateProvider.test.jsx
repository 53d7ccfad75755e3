// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import PropTypes from 'prop-types';
import { render } from '../testing/render.jsx';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { MapStateProvider, useMapState } from './MapStateProvider.jsx';

function Probe({ onValue }) {
  const mapState = useMapState();
  onValue(mapState);
  return <span data-testid="resolution">{String(mapState.getResolution('m1'))}</span>;
}
Probe.propTypes = { onValue: PropTypes.func.isRequired };

async function mount({ env = 'prod', precision } = {}) {
  let latest;
  const view = await render(
    <DebugProvider env={env}>
      <MapStateProvider precision={precision}>
        <Probe
          onValue={(value) => {
            latest = value;
          }}
        />
      </MapStateProvider>
    </DebugProvider>,
  );
  return { view, mapState: () => latest };
}

afterEach(() => vi.restoreAllMocks());

describe('MapStateProvider', () => {
  it('throws the fixed text outside the provider', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    function Outside() {
      useMapState();
      return null;
    }
    await expect(render(<Outside />)).rejects.toThrow('useMapState must be used within a MapStateProvider');
  });

  it('draws its readers again after a change, and changes in one turn build on each other', async () => {
    const { view, mapState } = await mount();
    expect(view.container.textContent).toBe('null');
    await act(async () => {
      mapState().setResolution('m1', 152.87405657035254);
      mapState().setZoomSeries('m1', [1000, 500]);
      mapState().setLayersLoading('m2', true);
    });
    expect(view.container.textContent).toBe('152.874');
    expect(mapState().getZoomSeries('m1')).toEqual([1000, 500]);
    expect(mapState().getMapIds()).toEqual(['m1', 'm2']);
    await view.unmount();
  });

  it('rounds resolutions to the precision it is given', async () => {
    const { view, mapState } = await mount({ precision: 1 });
    await act(async () => mapState().setResolution('m1', 152.87405657035254));
    expect(view.container.textContent).toBe('152.9');
    await view.unmount();
  });

  it('logs each action in a group in the development environment only', async () => {
    const group = vi.spyOn(console, 'group').mockImplementation(() => {});
    const debug = vi.spyOn(console, 'debug').mockImplementation(() => {});
    vi.spyOn(console, 'groupEnd').mockImplementation(() => {});
    const dev = await mount({ env: 'dev' });
    await act(async () => dev.mapState().setLayersLoading('m1', true));
    await act(async () => dev.mapState().setLayersLoading('m1', true));
    expect(group).toHaveBeenCalledWith('[MapStateProvider]');
    expect(debug.mock.calls.map((c) => c[0])).toEqual(['Action:', 'Diff:', 'State:', 'Action:', 'Diff:', 'State:']);
    expect(debug.mock.calls[1][1]).toEqual({ 'maps.m1': { before: undefined, after: { layersLoading: true } } });
    expect(debug.mock.calls[4][1]).toBe('None');
    await dev.view.unmount();

    group.mockClear();
    const prod = await mount();
    await act(async () => prod.mapState().setPanLocation('m1', { x: 1, y: 2 }));
    expect(group).not.toHaveBeenCalled();
    await prod.view.unmount();
  });
});
