// The image form's values from a stored block, and the block from its values.
import { withFormId } from '../shared/orderKeys.js';
import { overlay, slideFrom } from '../shared/overlayValues.js';
import { defaultTypes, defaults } from './model.js';

export const IMAGE_DEFAULTS = Object.freeze({ type: defaultTypes.bgImage, ...defaults });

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
    block.screen = {
      ...overlay(values, textScreen ? slideFrom(values.position) : 'slide-up'),
      type: values.screen_type,
    };
  }
  return block;
}
