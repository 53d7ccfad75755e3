import { withFormId } from './orderKeys.js';

// Image and video blocks: their overlay ("screen") record, their form values
// from a stored block and their block from form values.

export const IMAGE_DEFAULTS = Object.freeze({
  type: 'bg-image',
  caption: '',
  filepath: '',
  height: 500,
  imageType: 'normal',
  offset: 0,
  screen: false,
  position: 'tl',
  screen_type: 'text_screen',
  screen_text: '',
  scroll_to_show: false,
});

export const VIDEO_DEFAULTS = Object.freeze({
  type: 'bg-video',
  caption: '',
  ext: '',
  filepath: '',
  height: 400,
  autostart: true,
  controls: false,
  loop: true,
  muted: true,
  screen: false,
  position: 'tl',
  screen_text: '',
  scroll_to_show: false,
});

const VIDEO_MEMBERS = ['autostart', 'caption', 'controls', 'ext', 'filepath', 'loop', 'muted'];

function slideFrom(position) {
  if (position === 'bl') return 'slide-from-left';
  if (position === 'br') return 'slide-from-right';
  return 'slide-up';
}

function overlay(values, direction) {
  return {
    bottom_left: values.position === 'bl',
    bottom_right: values.position === 'br',
    content: values.screen_text,
    direction,
    position: values.position,
    right: values.position === 'tr',
    scroll_to_show: values.scroll_to_show,
  };
}

function imageTypeOf(block) {
  if (block.parallax === true) return 'parallax';
  if (block.fixed === true) return 'fixed';
  return 'normal';
}

// The image form's values: the defaults, or those built from a stored block.
export function imageFormValues(block) {
  if (!block?.type) return { ...IMAGE_DEFAULTS };
  const offset = Number.parseInt(block.offset, 10);
  const values = {
    ...IMAGE_DEFAULTS,
    caption: block.caption,
    filepath: block.filepath,
    id: block.id,
    height: Number.parseInt(block.height, 10),
    imageType: imageTypeOf(block),
    offset: block.parallax === true ? -offset : offset,
  };
  if (block.screen) {
    Object.assign(values, {
      screen: true,
      position: block.screen.position || 'tl',
      screen_text: block.screen.content,
      screen_type: block.screen.type || 'text_screen',
      scroll_to_show: block.screen.scroll_to_show || false,
    });
  }
  return values;
}

export function imageBlock(values) {
  const parallax = values.imageType === 'parallax';
  const offset = Number(values.offset);
  const block = withFormId(
    {
      type: values.type,
      caption: values.caption,
      filepath: values.filepath,
      fixed: values.imageType === 'fixed',
      height: Number(values.height),
    },
    values,
  );
  block.offset = parallax ? -offset : offset;
  block.parallax = parallax;
  if (values.screen) {
    const textScreen = values.screen_type === 'text_screen';
    block.screen = { ...overlay(values, textScreen ? slideFrom(values.position) : 'slide-up'), type: values.screen_type };
  }
  return block;
}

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
