// The parts of the map library that the fake embed script and the page
// run-time use, bundled as the global `ol` like a map server's embed script.
import Map from 'ol/Map.js';
import View from 'ol/View.js';
import Feature from 'ol/Feature.js';
import Collection from 'ol/Collection.js';
import Point from 'ol/geom/Point.js';
import LineString from 'ol/geom/LineString.js';
import Polygon from 'ol/geom/Polygon.js';
import GroupLayer from 'ol/layer/Group.js';
import VectorLayer from 'ol/layer/Vector.js';
import VectorSource from 'ol/source/Vector.js';
import Style from 'ol/style/Style.js';
import Icon from 'ol/style/Icon.js';
import Stroke from 'ol/style/Stroke.js';
import Fill from 'ol/style/Fill.js';
import CircleStyle from 'ol/style/Circle.js';
import MouseWheelZoom from 'ol/interaction/MouseWheelZoom.js';
import { defaults as defaultInteractions } from 'ol/interaction/defaults.js';
import { defaults as defaultControls } from 'ol/control/defaults.js';
import { inAndOut, easeIn, easeOut, linear } from 'ol/easing.js';

export { Map, View, Feature, Collection };
export const geom = { Point, LineString, Polygon };
export const layer = { Group: GroupLayer, Vector: VectorLayer };
export const source = { Vector: VectorSource };
export const style = { Style, Icon, Stroke, Fill, Circle: CircleStyle };
export const interaction = { MouseWheelZoom, defaults: defaultInteractions };
export const control = { defaults: defaultControls };
export const easing = { inAndOut, easeIn, easeOut, linear };
