// The video form's values from a stored block, and the block from its values.
import { withFormId } from '../shared/orderKeys.js';
import { overlay, slideFrom } from '../shared/overlayValues.js';
import { defaultTypes, defaults } from './model.js';

export const VIDEO_DEFAULTS = Object.freeze({ type: defaultTypes.bgVideo, ...defaults });

const VIDEO_MEMBERS = ['autostart', 'caption', 'controls', 'ext', 'filepath', 'loop', 'muted'];

// The video form's values: the defaults overlaid with a stored block's.
export function videoFormValues(block) {
  if (!block?.type) return { ...VIDEO_DEFAULTS };
  const screen = block.screen;
  return {
    ...VIDEO_DEFAULTS,
    ...(block.video ?? {}),
    id: block.id,
    height: block.height,
    position: screen?.position || 'tl',
    screen: screen?.content || false,
    screen_text: screen?.content || '',
    scroll_to_show: screen?.scroll_to_show || false,
  };
}

export function videoBlock(values) {
  const block = withFormId({ type: values.type, height: values.height }, values);
  if (values.screen) block.screen = overlay(values, slideFrom(values.position));
  block.video = Object.fromEntries(VIDEO_MEMBERS.map((key) => [key, values[key]]));
  return block;
}

// A video file's extension: the text after the last dot of its name, or the whole name.
export function videoExtension(fileName) {
  const dot = fileName.lastIndexOf('.');
  return dot === -1 ? fileName : fileName.slice(dot + 1);
}
