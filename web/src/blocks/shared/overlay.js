// The overlay variables shared by image and video blocks.
export function overlayData(screen, markdown) {
  const content = screen?.content;
  const overlay = typeof content === 'string' && content !== '';
  return {
    bottom_left: screen?.bottom_left,
    bottom_right: screen?.bottom_right,
    direction: screen?.direction,
    overlay,
    overlay_content: overlay ? markdown.block(content) : '',
    overlay_type: screen?.type ?? 'text_screen',
    right: screen?.right,
    scroll_to_show: screen?.scroll_to_show,
  };
}
