// The preview's additions to the page run-time's map broker and map
// callbacks: duplicate mounts, layer and resolution reports, marker clicks,
// marker highlighting and moving. The reports of the author's zooms and
// marker clicks go out only through the preview's own sender, from the
// author's own input on the map (authorInput.js): the page's scripts hold
// the maps too, and can zoom them, click them and make their events.
import { MessageTypes } from '../../shared/messages.js';
import { log } from '../../shared/log.js';
import { onAuthorClick } from './authorInput.js';
import { nextFrame } from './capturedApi.js';
import { sendToEditor } from './editorChannel.js';
import { authorInputOnMap, authorZooming, clickedOnMap, zoomFollowerOf } from './mapRequests.js';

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

  // The map's marker clicks are reported from now on (reportMarkerClicks).
  broker.bindMapClickHandler = function bindMapClickHandler(id) {
    this.maps[id]?.set(CLICK_BOUND, true);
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

// The first marker under the author's click on a map whose marker clicks
// are reported.
function reportMarkerClick(broker, event, pressTarget) {
  for (const [id, map] of Object.entries(broker.maps ?? {})) {
    if (!map?.get?.(CLICK_BOUND) || !clickedOnMap(map, id, event, pressTarget)) continue;
    map.forEachFeatureAtPixel(map.getEventPixel(event), (feature) => {
      const markerId = feature.get('markerId');
      if (!markerId) return false;
      sendToEditor({ command: MessageTypes.markerClicked, id, markerId });
      return true;
    });
  }
}

// Takes the author's clicks for the marker reports; the preview's entry
// calls it once, with the map broker it extended.
export function reportMarkerClicks(broker) {
  onAuthorClick((event, pressTarget) => reportMarkerClick(broker, event, pressTarget));
}

// Reports the zooms the author makes on the map, one for each: once the view
// has settled after a change of its resolution that the author made (no
// animation or gesture moves it any more, looked at frame by frame), however
// long the zoom's animation takes. The view's own frames tell it, not the
// map's drawing, which a page can break. The report goes to the editor's
// request that follows the map's zoom at that moment (mapRequests.js). An
// animation that the author's input started as it was handled (a zoom
// button's, a double click's) is theirs until it ends, however late its
// first frame comes on a busy machine.
function watchResolution(map, id) {
  if (map.get(RESOLUTION_WATCHED)) return;
  map.set(RESOLUTION_WATCHED, true);
  const view = map.getView();
  let watching = false;
  let authorAnimation = false;
  // The view tells each change of its animating and interacting hints.
  view.on('change', () => {
    if (!view.getAnimating()) authorAnimation = false;
    else if (authorInputOnMap(map, id)) authorAnimation = true;
  });
  const reportOnceSettled = () => {
    if (view.getAnimating() || view.getInteracting()) {
      nextFrame(reportOnceSettled);
      return;
    }
    watching = false;
    if (window.globalFlags?.appSliderZoomChange) return;
    const requestId = zoomFollowerOf(id);
    const tag = requestId === undefined ? {} : { requestId };
    sendToEditor({ command: MessageTypes.setResolution, id, payload: view.getResolution(), ...tag });
  };
  view.on('change:resolution', () => {
    if (watching || window.globalFlags?.appSliderZoomChange) return;
    if (!authorAnimation && !authorZooming(map, id)) return;
    watching = true;
    nextFrame(reportOnceSettled);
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
    sendToEditor({ command: MessageTypes.setMapLayers, blockId: blockIdOfMap(id), id, payload: layerRecords(map) });
    watchResolution(map, id);
  };
}
