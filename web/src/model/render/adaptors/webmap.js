import { BaseAdaptor } from './base.js';

export class WebMapAdaptor extends BaseAdaptor {
  static role = 'webmap';
}
