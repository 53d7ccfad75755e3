import PropTypes from 'prop-types';
import Drawer from '@mui/material/Drawer';
import { BlockPreviewBox } from './BlockPreview.jsx';
import { suppressContextMenu } from './contextMenu.js';
import { useWantedOnce } from '../hooks/useWantedOnce.js';

// Presses on these bare surfaces neither take the focus nor start a selection.
const BARE_SURFACES = [
  'MuiDrawer-paper',
  'MuiBox-root',
  'MuiStack-root',
  'MuiFormControlLabel-root',
  'MuiBackdrop-root',
];

export function isBareSurface(element) {
  return Boolean(element?.classList) && BARE_SURFACES.some((name) => element.classList.contains(name));
}

function stopBarePress(event) {
  if (isBareSurface(event.target)) event.preventDefault();
}

// The persistent drawer on the left below the toolbar: its content, then the
// block preview box. Until it first opens it is a bare hidden element, so that
// the editor's first drawing does without the drawer; drawn at its first
// opening, it slides in as it does afterwards.
export function Sidebar({ blockPreview = null, open, previewDelay = 500, toolbarHeight, width, children }) {
  const drawn = useWantedOnce(open);
  if (!drawn) return <div id="sidebar" data-open="false" hidden onContextMenu={suppressContextMenu} />;
  return (
    <Drawer
      id="sidebar"
      data-open={open ? 'true' : 'false'}
      variant="persistent"
      anchor="left"
      open={open}
      SlideProps={{ appear: true }}
      onContextMenu={suppressContextMenu}
      onMouseDown={stopBarePress}
      PaperProps={{
        sx: {
          display: 'flex',
          flexDirection: 'column',
          justifyContent: 'space-between',
          top: `${toolbarHeight}px`,
          height: `calc(100% - ${toolbarHeight}px)`,
          width: `${width}px`,
          overflowX: 'hidden',
          boxSizing: 'border-box',
        },
      }}
    >
      {children}
      <BlockPreviewBox preview={blockPreview} delay={previewDelay} />
    </Drawer>
  );
}

Sidebar.propTypes = {
  blockPreview: PropTypes.node,
  open: PropTypes.bool.isRequired,
  previewDelay: PropTypes.number,
  toolbarHeight: PropTypes.number.isRequired,
  width: PropTypes.number.isRequired,
  children: PropTypes.node,
};
