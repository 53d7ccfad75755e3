// The registry of the page's embedded maps and the only way actions touch
// them: pan, zoom, layer visibility and markers. Needs the map library that
// the embed scripts bring as window.ol. Defines window.MapBroker (the class)
// and window.WebMapBroker (the page's one broker).
(function () {
  'use strict';

  const MARKER_GROUP = 'folvaren-marker-group';
  const DEFAULT_MARKER_COLOUR = '#1976d2';
  const MARKER_Z_INDEX = 1000;
  const MARKER_PLACE_FADE_MS = 200;
  const MARKER_FADE_MS = 300;
  const PAN_MS = 1200;
  const ZOOM_MS = 1000;

  function hasOwn(object, key) {
    return Object.prototype.hasOwnProperty.call(object, key);
  }

  function targetId(map) {
    const target = map.getTarget();
    return target && typeof target === 'object' ? target.id : target;
  }

  function namedLike(item, name) {
    return item.get('name') === name || item.get('layerId') === name;
  }

  // A drop-shaped pin with a round hole, its point at the bottom centre.
  function markerPinUrl(colour, opacity) {
    const svg =
      '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 24 24" opacity="' +
      opacity +
      '">' +
      '<path fill="' +
      colour +
      '" fill-rule="evenodd" d="M12 24C12 24 4 14.6 4 9A8 8 0 0 1 20 9C20 14.6 12 24 12 24Z' +
      'M12 5.5A3.5 3.5 0 1 0 12 12.5A3.5 3.5 0 1 0 12 5.5Z"/></svg>';
    return 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg.trim());
  }

  const pinStyles = new Map();
  function markerStyle(feature) {
    if (feature.get('visible') !== true) return null;
    const colour = feature.get('colour') || DEFAULT_MARKER_COLOUR;
    const rawOpacity = feature.get('opacity');
    const opacity = rawOpacity === undefined || rawOpacity === null || rawOpacity === '' ? 1 : Number(rawOpacity);
    const key = colour + '|' + opacity;
    let style = pinStyles.get(key);
    if (!style) {
      style = new window.ol.style.Style({
        image: new window.ol.style.Icon({ anchor: [0.5, 1], src: markerPinUrl(colour, opacity) }),
      });
      pinStyles.set(key, style);
    }
    return style;
  }

  // The running fade of each marker layer; a new fade cancels the old one.
  const runningFades = new WeakMap();

  function fadeLayer(layer, target, duration) {
    const previous = runningFades.get(layer);
    if (previous) previous.cancel();
    return new Promise((resolve) => {
      const start = layer.getOpacity();
      if (start === target) {
        resolve(true);
        return;
      }
      const ms = duration > 0 ? duration : 0;
      const startTime = performance.now();
      let frame = 0;
      const fade = {
        cancel() {
          cancelAnimationFrame(frame);
          runningFades.delete(layer);
          resolve(false);
        },
      };
      runningFades.set(layer, fade);
      const step = () => {
        const progress = ms === 0 ? 1 : Math.min((performance.now() - startTime) / ms, 1);
        const eased = window.ol.easing.inAndOut(progress);
        layer.setOpacity(start + (target - start) * eased);
        if (progress >= 1) {
          runningFades.delete(layer);
          resolve(true);
        } else {
          frame = requestAnimationFrame(step);
        }
      };
      frame = requestAnimationFrame(step);
    });
  }

  function animateView(map, options) {
    return new Promise((resolve) => {
      // The callback also comes when another animation or the reader cancels
      // this one (with false), so a waiting action always goes on.
      map.getView().animate(options, (completed) => resolve(completed !== false));
    });
  }

  class MapBroker {
    constructor() {
      this.maps = {};
      this.markerGroupName = MARKER_GROUP;
    }

    hasMapWithId(id) {
      return hasOwn(this.maps, id);
    }

    registerMap(map) {
      const id = targetId(map);
      if (this.hasMapWithId(id)) console.warn('[registerMap] Map already registered with ID:', id);
      this.maps[id] = map;
    }

    unmountMap(id) {
      if (!this.hasMapWithId(id)) {
        console.warn('WebMapBroker.unmountMap(): no map found with ID', id);
        return;
      }
      this.maps[id].setTarget(undefined);
    }

    reset() {
      for (const id of Object.keys(this.maps)) this.unmountMap(id);
      this.maps = {};
    }

    setMouseWheelZoom(id, state) {
      if (!this.hasMapWithId(id)) return;
      this.maps[id].getInteractions().forEach((interaction) => {
        if (interaction instanceof window.ol.interaction.MouseWheelZoom) interaction.setActive(state);
      });
    }

    findIn(id, collectionOf, name) {
      if (Object.keys(this.maps).length === 0) {
        console.error('No maps registered');
        return undefined;
      }
      if (!this.hasMapWithId(id)) return undefined;
      return collectionOf(this.maps[id])
        .getArray()
        .find((item) => namedLike(item, name));
    }

    getLayer(id, name) {
      return this.findIn(id, (map) => map.getLayers(), name);
    }

    getOverlay(id, name) {
      return this.findIn(id, (map) => map.getOverlays(), name);
    }

    markerGroup(id, create) {
      if (!this.hasMapWithId(id)) return undefined;
      const map = this.maps[id];
      let group = map
        .getLayers()
        .getArray()
        .find((layer) => layer.get('layerId') === MARKER_GROUP);
      if (!group && create) {
        group = new window.ol.layer.Group({ layers: [] });
        group.set('layerId', MARKER_GROUP);
        map.addLayer(group);
      }
      return group;
    }

    getMarker(id, markerId) {
      const group = this.markerGroup(id, false);
      if (!group) return undefined;
      return group
        .getLayers()
        .getArray()
        .find((layer) => layer.get('layerId') === markerId);
    }

    isOverlayLayer(layer) {
      const source = layer && typeof layer.getSource === 'function' ? layer.getSource() : null;
      return !!source && hasOwn(source, 'overlay');
    }

    setLayerVisible(id, name, visible) {
      const layer = this.getLayer(id, name);
      if (!layer) {
        console.warn('Layer not found, visibility could not be changed:', name);
        return;
      }
      if (this.isOverlayLayer(layer)) {
        const overlay = layer.getSource().overlay;
        const max = typeof overlay.maxStatus === 'function' ? overlay.maxStatus() : overlay.maxStatus;
        overlay.setStatus(visible ? max : 0);
      }
      layer.setVisible(visible);
    }

    showLayer(id, name) {
      this.setLayerVisible(id, name, true);
    }

    hideLayer(id, name) {
      this.setLayerVisible(id, name, false);
    }

    showBasemap(id, name) {
      this.setLayerVisible(id, name, true);
    }

    hideBasemap(id, name) {
      this.setLayerVisible(id, name, false);
    }

    // Places a marker feature; the marker's layer fades in unless the option
    // visible is false (a marker placed only to be hidden stays unseen).
    addMarker(id, x, y, options) {
      const opts = options || {};
      if (!this.hasMapWithId(id)) {
        console.warn('Cannot add marker, no map with ID:', id);
        return undefined;
      }
      const ol = window.ol;
      const group = this.markerGroup(id, true);
      let layer = group
        .getLayers()
        .getArray()
        .find((candidate) => candidate.get('layerId') === opts.id);
      if (!layer) {
        layer = new ol.layer.Vector({
          source: new ol.source.Vector(),
          opacity: 0,
          zIndex: MARKER_Z_INDEX,
          style: markerStyle,
        });
        layer.set('layerId', opts.id);
        group.getLayers().push(layer);
      }
      const feature = new ol.Feature({ geometry: new ol.geom.Point([Number(x), Number(y)]) });
      feature.setProperties({ markerId: opts.id, colour: opts.colour, opacity: opts.opacity, visible: true });
      layer.getSource().addFeature(feature);
      if (opts.visible !== false) fadeLayer(layer, Number(opts.opacity) || 1, MARKER_PLACE_FADE_MS);
      return opts.id;
    }

    showMarker(id, markerId, opacity, duration = MARKER_FADE_MS) {
      const layer = this.getMarker(id, markerId);
      if (!layer) return Promise.resolve(false);
      return fadeLayer(layer, Number(opacity), duration);
    }

    hideMarker(id, markerId, duration = MARKER_FADE_MS) {
      const layer = this.getMarker(id, markerId);
      if (!layer) return Promise.resolve(false);
      return fadeLayer(layer, 0, duration);
    }

    removeMarker(id, markerId) {
      const group = this.markerGroup(id, false);
      const layer = this.getMarker(id, markerId);
      if (!group || !layer) return false;
      const fade = runningFades.get(layer);
      if (fade) fade.cancel();
      group.getLayers().remove(layer);
      return true;
    }

    panTo(id, x, y, duration = PAN_MS) {
      if (!this.hasMapWithId(id)) return Promise.resolve(false);
      return animateView(this.maps[id], { center: [Number(x), Number(y)], duration });
    }

    zoom(id, resolution, duration = ZOOM_MS) {
      if (!this.hasMapWithId(id)) return Promise.resolve(false);
      return animateView(this.maps[id], { resolution: Number(resolution), duration });
    }
  }

  window.MapBroker = MapBroker;
  window.WebMapBroker = new MapBroker();
})();
