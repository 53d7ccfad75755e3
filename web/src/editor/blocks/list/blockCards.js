import WidthFullIcon from '@mui/icons-material/WidthFull';
import ViewArrayOutlinedIcon from '@mui/icons-material/ViewArrayOutlined';
import PanoramaOutlinedIcon from '@mui/icons-material/PanoramaOutlined';
import TitleIcon from '@mui/icons-material/Title';
import LowPriorityOutlinedIcon from '@mui/icons-material/LowPriorityOutlined';
import PlaceIcon from '@mui/icons-material/Place';
import ViewSidebarOutlinedIcon from '@mui/icons-material/ViewSidebarOutlined';
import FormatLineSpacingIcon from '@mui/icons-material/FormatLineSpacing';
import VerticalSplitOutlinedIcon from '@mui/icons-material/VerticalSplitOutlined';
import SmartDisplayOutlinedIcon from '@mui/icons-material/SmartDisplayOutlined';

// The Add Block cards in their order: the translation keys and texts, the
// name of the block type in the configuration's `blocks`, and the icon.
export const BLOCK_CARDS = Object.freeze([
  { key: 'banner', title: 'Banner', description: 'Full page banner block', typeName: 'banner', Icon: WidthFullIcon },
  { key: 'centred', title: 'Centred content', description: 'Centre aligned, fixed width block', typeName: 'centred', Icon: ViewArrayOutlinedIcon },
  { key: 'bg-image', title: 'Image', description: 'Full width image with optional overlay', typeName: 'bgImage', Icon: PanoramaOutlinedIcon },
  { key: 'header', title: 'Page header', description: 'Header block at the top of the page', typeName: 'header', Icon: TitleIcon },
  { key: 'footer', title: 'Page footer', description: 'Footer block at the bottom of the page', typeName: 'footer', Icon: LowPriorityOutlinedIcon },
  { key: 'webmap', title: 'KVX WebMap', description: 'Display a location with KVX WebMap', typeName: 'webmap', Icon: PlaceIcon },
  { key: 'side-text', title: 'Side text', description: 'Text column alongside featured content', typeName: 'sidetext', Icon: ViewSidebarOutlinedIcon },
  { key: 'spacer', title: 'Spacer', description: 'Insert space between blocks', typeName: 'spacer', Icon: FormatLineSpacingIcon },
  { key: 'two-column', title: 'Text columns', description: 'Evenly divided text columns', typeName: 'textColumns', Icon: VerticalSplitOutlinedIcon },
  { key: 'bg-video', title: 'Video', description: 'Full width video with optional overlay', typeName: 'bgVideo', Icon: SmartDisplayOutlinedIcon },
]);

// Only one header and one footer per page: their cards are disabled while
// the page holds one.
const SINGLE_BLOCK_TYPES = Object.freeze(['header', 'footer']);

// The cards as shown for this page: block type, texts and whether disabled.
export function cardsForPage(definition, blockTypes, t) {
  const present = new Set((definition?.blocks ?? []).map((block) => block?.type));
  return BLOCK_CARDS.map((card) => {
    const type = blockTypes[card.typeName];
    return {
      type,
      Icon: card.Icon,
      title: t(`block.${card.key}.title`, card.title),
      description: t(`block.${card.key}.description`, card.description),
      disabled: SINGLE_BLOCK_TYPES.includes(card.typeName) && present.has(type),
    };
  });
}
