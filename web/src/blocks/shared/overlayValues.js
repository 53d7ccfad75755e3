// The overlay ("screen") record of image and video blocks, from the form's
// position, text and scroll values.

export function slideFrom(position) {
  if (position === 'bl') return 'slide-from-left';
  if (position === 'br') return 'slide-from-right';
  return 'slide-up';
}

export function overlay(values, direction) {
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
