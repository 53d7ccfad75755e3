// Body of the fake embed script, run in the page after the `ol` bundle.
// Called with the parsed query of the script's address and the behaviour
// its map name selects ("normal", "late", "broken", "odd-layers": normal,
// with two more base layers named by a record and a list instead of text, or
// "slow-zoom": normal, with zoom buttons that animate for SLOW_ZOOM_MS).
// Follows the embed contract: mounts an OpenLayers map in the element named
// by controlTag (with that id as target), calls the callbacks named in the
// address and offers Tornwel.loader.cleanUp(). Every call the page makes on
// the map is recorded in window.FakeMapServer.calls.
/* exported fakeEmbed */
function fakeEmbed(query, behaviour) {
  'use strict';
  var ol = window.ol;
  var id = query.controlTag;
  var SLOW_ZOOM_MS = 1500;

  var fake = window.FakeMapServer;
  if (!fake) {
    fake = window.FakeMapServer = {
      calls: [],
      maps: {},
      pending: {},
      mountLate: function (mapId) {
        var mount = fake.pending[mapId];
        if (!mount) throw new Error('No map waiting to mount in ' + mapId);
        delete fake.pending[mapId];
        mount();
      },
      callsOf: function (mapId, type) {
        return fake.calls.filter(function (c) {
          return c.map === mapId && (!type || c.type === type);
        });
      },
    };
  }
  window.Tornwel = window.Tornwel || {};
  if (!window.Tornwel.loader) {
    window.Tornwel.loader = {
      cleanUps: 0,
      cleanUp: function () {
        window.Tornwel.loader.cleanUps += 1;
        Object.keys(fake.maps).forEach(function (mapId) {
          fake.maps[mapId].setTarget(undefined);
          delete fake.maps[mapId];
        });
      },
    };
  }

  function record(entry) {
    entry.map = id;
    fake.calls.push(entry);
  }

  function pageCallback(path) {
    var target = window;
    var parts = String(path || '').split('.');
    if (parts[0] === 'window') parts.shift();
    for (var i = 0; i < parts.length && target; i++) target = target[parts[i]];
    return typeof target === 'function' ? target : null;
  }

  function call(path, argument) {
    var fn = pageCallback(path);
    if (fn) fn(argument);
    else record({ type: 'missing-callback', name: path });
  }

  function lineLayer(name, coordinates, colour, props) {
    var layer = new ol.layer.Vector({
      source: new ol.source.Vector({
        features: [new ol.Feature({ geometry: new ol.geom.LineString(coordinates) })],
      }),
      style: new ol.style.Style({ stroke: new ol.style.Stroke({ color: colour, width: 3 }) }),
    });
    layer.setProperties(Object.assign({ name: name }, props || {}));
    var setVisible = layer.setVisible;
    layer.setVisible = function (visible) {
      record({ type: 'setVisible', layer: name, visible: visible });
      return setVisible.call(this, visible);
    };
    return layer;
  }

  function overlayLayer(name, coordinates) {
    var layer = lineLayer(name, coordinates, '#aa3311');
    var source = layer.getSource();
    source.overlay = {
      maxStatus: 2,
      status: 2,
      setStatus: function (status) {
        record({ type: 'setStatus', layer: name, status: status });
        source.overlay.status = status;
      },
    };
    return layer;
  }

  function watchMarkers(map) {
    map.getLayers().on('add', function (event) {
      var group = event.element;
      if (group.get('layerId') !== 'folvaren-marker-group') return;
      record({ type: 'marker-group' });
      group.getLayers().on('add', function (added) {
        var layer = added.element;
        record({ type: 'marker-layer', markerId: layer.get('layerId') });
        layer.getSource().on('addfeature', function (e) {
          record({
            type: 'marker',
            markerId: e.feature.get('markerId'),
            coordinates: e.feature.getGeometry().getCoordinates(),
          });
        });
      });
    });
  }

  function instrument(map) {
    var view = map.getView();
    var animate = view.animate;
    view.animate = function () {
      var options = arguments[0] || {};
      record({ type: 'animate', center: options.center, resolution: options.resolution, duration: options.duration });
      return animate.apply(this, arguments);
    };
    map.getInteractions().forEach(function (interaction) {
      if (!(interaction instanceof ol.interaction.MouseWheelZoom)) return;
      var setActive = interaction.setActive;
      interaction.setActive = function (active) {
        record({ type: 'mouseWheelZoom', active: active });
        return setActive.call(this, active);
      };
    });
    watchMarkers(map);
  }

  function mount() {
    var element = document.getElementById(id);
    if (!element) {
      call(query.errorcallback, new Error('No element with id ' + id));
      return;
    }
    var x = Number(query.x) || 0;
    var y = Number(query.y) || 0;
    var resolution = Number(query.resolution) || 50;
    var span = resolution * 200;
    var baseLayer = query.baseLayer || 'streets';
    var layers = [
      lineLayer(
        'streets',
        [
          [x - span, y],
          [x + span, y],
        ],
        '#888888',
        { isBaseLayer: true, visible: baseLayer === 'streets' },
      ),
      lineLayer(
        'aerial',
        [
          [x - span, y - span],
          [x + span, y + span],
        ],
        '#336633',
        { isBaseLayer: true, visible: baseLayer === 'aerial' },
      ),
      lineLayer(
        'roads',
        [
          [x, y - span],
          [x, y + span],
        ],
        '#dd8800',
      ),
      lineLayer(
        'rivers',
        [
          [x - span, y + span],
          [x + span, y - span],
        ],
        '#2255cc',
        { visible: false },
      ),
      overlayLayer('labels', [
        [x - span / 2, y],
        [x + span / 2, y],
      ]),
    ];
    if (behaviour === 'odd-layers') {
      layers.push(
        lineLayer(
          { text: 'odd' },
          [
            [x, y],
            [x + span, y],
          ],
          '#000000',
          { isBaseLayer: true, visible: false },
        ),
      );
      layers.push(
        lineLayer(
          ['odd'],
          [
            [x, y],
            [x, y + span],
          ],
          '#000000',
          { isBaseLayer: true, visible: false },
        ),
      );
    }
    var map = new ol.Map({
      target: id,
      layers: layers,
      view: new ol.View({ center: [x, y], resolution: resolution }),
      controls:
        behaviour === 'slow-zoom' ? ol.control.defaults({ zoomOptions: { duration: SLOW_ZOOM_MS } }) : undefined,
    });
    instrument(map);
    fake.maps[id] = map;
    record({ type: 'mounted', query: query });
    call(query.callback, { map: map });
    Promise.resolve().then(function () {
      call(query.layersLoadedCallback, { map: map });
    });
  }

  if (behaviour === 'broken') {
    record({ type: 'failed' });
    call(query.errorcallback, new Error('Map "' + query.map + '" could not be loaded'));
    return;
  }
  if (behaviour === 'late') {
    record({ type: 'waiting' });
    fake.pending[id] = mount;
    return;
  }
  mount();
}
