import { describe, expect, it, vi } from 'vitest';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { mapStateMessageHandlers, MAP_LOAD_EVENT } from './mapStateMessages.js';
import { initialMapState, mapStateReducer } from './mapStateReducer.js';
import { mapStateSetters } from './mapStateSetters.js';
import { mapStateReaders } from './mapStateReaders.js';
import { createMapRequests } from './mapRequests.js';

// Handlers over a real reducer and request table, with the document event caught.
function harness() {
  let state = initialMapState();
  const mapState = {
    ...mapStateSetters((action) => {
      state = mapStateReducer(state, action);
    }),
    getResolution: (id) => mapStateReaders.getResolution(state, id),
    requests: createMapRequests({ newId: () => 'r1' }),
  };
  const eventTarget = new EventTarget();
  const events = [];
  eventTarget.addEventListener(MAP_LOAD_EVENT, (event) =>
    events.push({ detail: event.detail, bubbles: event.bubbles }),
  );
  const handlers = mapStateMessageHandlers(mapState, { eventTarget });
  const receive = (message) => handlers[message.command](message);
  return { receive, events, maps: () => state.maps, mapState };
}

// Arms the pick a message answers, as the coordinates row does.
function armFor(h, { command, id, markerId }) {
  const picked = vi.fn();
  const data = markerId === undefined ? { id } : { id, markerId };
  h.mapState.requests.armPick(() => {}, command, data, { picked, ended: () => {} });
  return picked;
}

describe('preview messages that feed the map state', () => {
  const pan = (payload, extra = {}) => ({ command: 'pick_map_location', id: 'm1', requestId: 'r1', payload, ...extra });
  const marker = (payload, extra = {}) => ({
    ...pan(payload, extra),
    command: 'pick_marker_location',
    markerId: 'marker-4',
  });

  it.each([
    ['picked pan location as decimal texts', pan(['123.456', '789.1']), { m1: { location: { x: 123.456, y: 789.1 } } }],
    // West of Greenwich and south of the equator in EPSG:3857 both
    // coordinates are negative: still a pick.
    [
      'picked pan location with negative coordinates',
      pan([-8238310.24, -4970241.33]),
      { m1: { location: { x: -8238310.24, y: -4970241.33 } } },
    ],
    ['picked pan location whose coordinates add up to 0', pan([-5, 5]), { m1: { location: { x: -5, y: 5 } } }],
    // The origin of a map's reference system is a point like any other.
    ['picked pan location at the origin', pan([0, 0]), { m1: { location: { x: 0, y: 0 } } }],
    ["the preview's answer for a map it does not hold", pan(undefined, { noMap: true }), {}],
    ["the preview's answer for a map it does not hold, with a point after all", pan([1, 2], { noMap: true }), {}],
    ['picked marker location', marker([1, '2']), { m1: { markers: { 'marker-4': { x: 1, y: 2 } } } }],
    ['picked marker location at the origin', marker([0, 0]), { m1: { markers: { 'marker-4': { x: 0, y: 0 } } } }],
    ['a marker pick on a map the preview does not hold', marker(undefined, { noMap: true }), {}],
    ['a pick that is not a point', pan('refused'), {}],
    ['a pick with a coordinate that is no number', pan(['a', 2]), {}],
  ])('%s', (_name, message, maps) => {
    const h = harness();
    const picked = armFor(h, message);
    h.receive(message);
    expect(h.maps()).toEqual(maps);
    const stored = maps.m1?.location ?? maps.m1?.markers?.['marker-4'] ?? null;
    expect(picked.mock.calls).toEqual([[stored]]);
  });

  it.each([
    ['without a request id', pan([1, 2]), pan([1, 2], { requestId: undefined })],
    ['for another request', pan([1, 2]), pan([1, 2], { requestId: 'r2' })],
    ['for another map', pan([1, 2]), pan([1, 2], { id: 'm2' })],
    ['of another kind', pan([1, 2]), marker([1, 2])],
    ['for another marker', marker([1, 2]), { ...marker([1, 2]), markerId: 'marker-5' }],
  ])('a pick answer %s lands nowhere', (_name, armed, message) => {
    const h = harness();
    const picked = armFor(h, armed);
    h.receive(message);
    expect(h.maps()).toEqual({});
    expect(picked).not.toHaveBeenCalled();
  });

  it.each([
    [
      'a resolution report',
      { command: 'resolution', id: 'm1', payload: 152.87 },
      { m1: { resolution: { current: 152.87 } } },
    ],
    [
      'a clicked marker',
      { command: 'marker_clicked', id: 'm1', markerId: 'marker-2' },
      { m1: { markerSelected: 'marker-2' } },
    ],
  ])('stores %s', (_name, message, maps) => {
    const h = harness();
    h.receive(message);
    expect(h.maps()).toEqual(maps);
  });

  it('hands a resolution report, rounded, only to the follower it names', () => {
    const h = harness();
    const follower = vi.fn();
    h.mapState.requests.follow(() => {}, 'm1', follower);
    h.receive({ command: 'resolution', id: 'm1', payload: 152.87405657035254 });
    h.receive({ command: 'resolution', id: 'm1', payload: 9, requestId: 'r2' });
    h.receive({ command: 'resolution', id: 'm1', payload: 0.0002, requestId: 'r1' });
    h.receive({ command: 'resolution', id: 'm1', payload: 152.87405657035254, requestId: 'r1' });
    expect(follower.mock.calls).toEqual([[152.874]]);
  });

  it('stores reported layers, then raises a non-bubbling "map:load" with the block and map ids', () => {
    const h = harness();
    const layers = [{ baseLayer: false, name: 'Rivers', opacity: 1, visible: true }];
    h.receive({ command: 'map_layers', blockId: 'b1', id: 'm1', payload: layers });
    expect(h.maps()).toEqual({ m1: { layers, layersLoading: false } });
    expect(h.events).toEqual([{ detail: { blockId: 'b1', webmapId: 'm1' }, bubbles: false }]);
  });

  it('stores a layers report that is not a list as no layers', () => {
    const h = harness();
    h.receive({ command: 'map_layers', blockId: '', id: 'm1', payload: null });
    expect(h.maps().m1.layers).toEqual([]);
  });

  it('keeps only layers whose name can be shown, a number name as its text', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const h = harness();
    const payload = [
      { baseLayer: true, name: { text: 'Aerial' } },
      { baseLayer: true, name: ['Streets'] },
      { baseLayer: true, name: 1944 },
      { baseLayer: false },
      null,
      'Rivers',
      { baseLayer: true, name: 'Roads' },
    ];
    h.receive({ command: 'map_layers', blockId: 'b1', id: 'm1', payload });
    expect(h.maps().m1.layers).toEqual([
      { baseLayer: true, name: '1944' },
      { baseLayer: true, name: 'Roads' },
    ]);
    expect(warn).toHaveBeenCalledTimes(5);
    expect(h.events).toHaveLength(1);
    warn.mockRestore();
  });

  it('sees the layers stored when "map:load" is raised', () => {
    let state = initialMapState();
    const mapState = mapStateSetters((action) => {
      state = mapStateReducer(state, action);
    });
    const eventTarget = new EventTarget();
    const seen = vi.fn(() => state.maps.m1.layers);
    eventTarget.addEventListener(MAP_LOAD_EVENT, seen);
    mapStateMessageHandlers(mapState, { eventTarget }).map_layers({ blockId: 'b', id: 'm1', payload: [{ name: 'A' }] });
    expect(seen).toHaveReturnedWith([{ name: 'A' }]);
  });
});

describe('map element id of a removed block', () => {
  it.each([
    ['map block', { type: 'webmap91', id: 'b1' }, 'b1'],
    ['side-text map', { type: 'sidetext', id: 'b2', feature: { type: 'webmap91', content: { id: 'm2' } } }, 'm2'],
    [
      'side-text map on the right',
      { type: 'sidetext-right', id: 'b3', feature: { type: 'webmap91', content: { id: 'm3' } } },
      'm3',
    ],
    [
      'side-text with a text feature',
      { type: 'sidetext', id: 'b4', feature: { type: 'text', content: 'Hello' } },
      null,
    ],
    [
      'side-text map without an id yet',
      { type: 'sidetext', id: 'b5', feature: { type: 'webmap91', content: {} } },
      null,
    ],
    ['other block', { type: 'banner', id: 'b6' }, null],
    ['no block', undefined, null],
  ])('%s', (_name, block, expected) => {
    expect(blockTypeRegistry.mapElementIdOf(block, blockTypeRegistry.DEFAULT_BLOCK_TYPES)).toBe(expected);
  });
});
