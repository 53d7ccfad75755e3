// The globals of a story page, for the type check (tsconfig.json): the page
// run-time (templates/runtime/, shared with published pages) defines them on
// window, and the preview's editing scripts (iframe/) add their own.
import type OlMap from 'ol/Map.js';
import type OlFeature from 'ol/Feature.js';

type Records = Record<string, any>;

interface PageMapBroker {
  maps: Record<string, OlMap>;
  hasMapWithId(id: string): boolean;
  registerMap(map: OlMap): void;
  unmountMap(id: string): void;
  reset(): void;
  setMouseWheelZoom(id: string, state: boolean): void;
  getMarker(id: string, markerId: string): OlFeature | undefined;
  addMarker(id: string, x: number | string, y: number | string, options?: object): OlFeature | undefined;
  showMarker(id: string, markerId: string, opacity?: number, duration?: number): void;
  hideMarker(id: string, markerId: string, duration?: number): void;
  removeMarker(id: string, markerId: string): void;
  panTo(id: string, x: number | string, y: number | string, duration?: number): void;
  zoom(id: string, resolution: number | string, duration?: number): void;
  // Added by the preview (iframe/mapAdditions.js).
  previewExtended?: boolean;
  bindMapClickHandler?(id: string): void;
  highlightMarker?(id: string, markerId: string): void;
  unhighlightMarker?(id: string, markerId: string): void;
  setMarkerPosition?(id: string, markerId: string, x: number, y: number): void;
  watchLocation?(id: string): void;
}

interface PageTriggerManager {
  init(): void;
  reset(): void;
  setScrollDirection(): void;
  checkScrollTriggers(): void;
}

interface PageThrottle {
  run(callback: () => void, timeMs: number): void;
}

declare global {
  interface Window {
    // OpenLayers, brought by a map server's embed script.
    ol?: {
      Feature: typeof OlFeature;
      style: typeof import('ol/style.js');
      easing: typeof import('ol/easing.js');
      interaction: typeof import('ol/interaction.js');
      layer: typeof import('ol/layer.js');
      source: typeof import('ol/source.js');
      geom: typeof import('ol/geom.js');
    };
    Tornwel?: { loader?: { cleanUp?: () => void } };

    onEmbedFailure?: (elementId: string) => void;
    Throttle?: new () => PageThrottle;
    onScroll?: () => void;
    ScrollEffects?: Records;
    MapBroker?: new () => PageMapBroker;
    WebMapBroker?: PageMapBroker;
    // Called by a map server's embed script with the map it made.
    wmMount?: (event: { map?: OlMap }) => void;
    wmLoaded?: () => void;
    wmErrorCallback?: (error: unknown) => void;
    ScrollTriggerHandler?: new () => object;
    TriggerManager?: new (handler: object) => PageTriggerManager;
    triggerManager?: PageTriggerManager;

    // The page's interactions: {id: action} and {id: trigger}.
    pageActions?: Records;
    pageTriggers?: Records;
    triggeredOnce?: Set<string>;

    // The preview's own.
    sendToMain?: (command: string, data?: object) => void;
    setPageActions?: (actions: Records) => void;
    setPageTriggers?: (triggers: Records) => void;
    globalFlags?: { appSliderZoomChange?: boolean };
  }
}

export {};
