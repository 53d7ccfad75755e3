// The preview's additions to the page run-time's map broker and map
// callbacks: duplicate mounts, layer and resolution reports, marker clicks,
// marker highlighting and moving.
import { MessageTypes } from '../../shared/messages.js';
import { log } from '../../shared/log.js';
import { zoomReportFor } from './mapRequests.js';

const HIGHLIGHT_COLOUR = '#E55400';
const CLICK_BOUND = 'folvarenClickBound';
const RESOLUTION_WATCHED = 'folvarenResolutionWatched';

export const targetIdOf = (map) => {
  const target = map?.getTarget?.();
  return typeof target === 'string' ? target : (target?.id ?? '');
};

// A marker's layer and its feature; a missing layer is warned about.
function findMarker(broker, id, markerId, warning) {
  const layer = broker.getMarker(id, markerId);
  if (!layer) {
    log.warn(warning, markerId);
    return null;
  }
  const feature = layer.getSource().getFeatures()[0];
  return feature ? { layer, feature } : null;
}

export function extendBroker(broker) {
  if (!broker || broker.previewExtended) return;
  broker.previewExtended = true;

  const register = broker.registerMap.bind(broker);
  broker.registerMap = function registerMap(map) {
    const id = targetIdOf(map);
    if (this.maps[id]) {
      log.warn('[registerMap] Map ', id, ' already exists, unmounting old instance');
      this.unmountMap(id);
    }
    register(map);
  };

  const unmount = broker.unmountMap.bind(broker);
  broker.unmountMap = function unmountMap(id) {
    unmount(id);
    delete this.maps[id];
  };

  broker.bindMapClickHandler = function bindMapClickHandler(id) {
    const map = this.maps[id];
    if (!map || map.get(CLICK_BOUND)) return;
    map.set(CLICK_BOUND, true);
    map.on('click', (event) => {
      map.forEachFeatureAtPixel(event.pixel, (feature) => {
        const markerId = feature.get('markerId');
        if (!markerId) return false;
        window.sendToMain(MessageTypes.markerClicked, { id, markerId });
        return true;
      });
    });
  };

  broker.highlightMarker = function highlightMarker(id, markerId) {
    const found = findMarker(this, id, markerId, 'Could not highlight marker, not found:');
    if (!found) return;
    if (found.feature.get('_originalColour') === undefined)
      found.feature.set('_originalColour', found.feature.get('colour'));
    found.feature.set('colour', HIGHLIGHT_COLOUR);
    found.layer.getSource().changed();
  };

  broker.unhighlightMarker = function unhighlightMarker(id, markerId) {
    const found = findMarker(this, id, markerId, 'Could not unhighlight marker, not found:');
    if (!found) return;
    const original = found.feature.get('_originalColour');
    if (original !== undefined) found.feature.set('colour', original);
    found.feature.unset('_originalColour');
    found.layer.getSource().changed();
  };

  broker.setMarkerPosition = function setMarkerPosition(id, markerId, x, y) {
    const found = findMarker(this, id, markerId, 'Cannot update marker position, marker not found:');
    if (!found) return false;
    found.feature.getGeometry().setCoordinates([x, y]);
    return true;
  };
}

function blockIdOfMap(id) {
  const element = document.getElementById(id);
  if (!element) return '';
  const block = element.closest('[data-block-id]');
  if (!block) {
    log.warn('Could not find parent block from map ID:', id);
    return '';
  }
  return block.getAttribute('data-block-id');
}

function layerRecords(map) {
  return map
    .getLayers()
    .getArray()
    .map((layer) => ({
      baseLayer: Boolean(layer.get('isBaseLayer')),
      name: layer.get('name'),
      opacity: layer.getOpacity(),
      visible: layer.getVisible(),
    }));
}

// Reports the zooms the author makes on the map, for the editor's request
// that follows them when the author zoomed (mapRequests.js).
function watchResolution(map, id) {
  if (map.get(RESOLUTION_WATCHED)) return;
  map.set(RESOLUTION_WATCHED, true);
  const throttle = new window.Throttle();
  const view = map.getView();
  let request = null;
  view.on('change:resolution', () => {
    if (window.globalFlags?.appSliderZoomChange) return;
    const reportFor = zoomReportFor(map, id);
    if (reportFor === null) return;
    request = reportFor;
    throttle.run(() => {
      if (window.globalFlags?.appSliderZoomChange) return;
      const tag = request === undefined ? {} : { requestId: request };
      window.sendToMain(MessageTypes.setResolution, { id, payload: view.getResolution(), ...tag });
    }, 500);
  });
}

// Replaces the page callbacks the embed scripts call.
export function installMapCallbacks() {
  const broker = window.WebMapBroker;
  window.wmMount = ({ map }) => {
    const id = targetIdOf(map);
    const existing = broker.maps[id];
    if (existing) {
      const element = existing.getTargetElement?.();
      if (element && element.isConnected) {
        log.warn('[wmMount] Map ', id, ' already mounted, removing duplicate');
        map.setTarget(undefined);
        return;
      }
      broker.unmountMap(id);
    }
    broker.registerMap(map);
    broker.setMouseWheelZoom(id, false);
  };
  window.wmLoaded = ({ map }) => {
    const id = targetIdOf(map);
    broker.bindMapClickHandler(id);
    window.triggerManager?.checkScrollTriggers();
    window.sendToMain(MessageTypes.setMapLayers, { blockId: blockIdOfMap(id), id, payload: layerRecords(map) });
    watchResolution(map, id);
  };
}
