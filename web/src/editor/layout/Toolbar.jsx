import PropTypes from 'prop-types';
import { alpha, getOverlayAlpha, useTheme } from '@mui/material/styles';
import AddBoxIcon from '@mui/icons-material/AddBox?plain';
import CodeIcon from '@mui/icons-material/Code?plain';
import FolderOpenIcon from '@mui/icons-material/FolderOpen?plain';
import HelpIcon from '@mui/icons-material/Help?plain';
import NoteAddIcon from '@mui/icons-material/NoteAdd?plain';
import PublishIcon from '@mui/icons-material/Publish?plain';
import SaveIcon from '@mui/icons-material/Save?plain';
import SaveAsIcon from '@mui/icons-material/SaveAs?plain';
import SettingsIcon from '@mui/icons-material/Settings?plain';
import TuneIcon from '@mui/icons-material/Tune?plain';
import { ToolbarButton } from './ToolbarButton.jsx';
import { SplitButton } from './SplitButton.jsx';
import { suppressContextMenu } from './contextMenu.js';
import { DEFAULT_TOOLBAR_HEIGHT, SPLIT_ICON_COLOUR, TOOLBAR_ICON_COLOUR } from './toolbarStyle.js';
import toolbarStyles from './toolbar.css?inline';
import { addStyleSheet } from './styleSheets.js';

addStyleSheet(toolbarStyles);

const noop = () => {};

// The bar's elevation, as the component library's raised surfaces have it.
const BAR_ELEVATION = 4;

// What toolbar.css reads from the interface theme: the bar's surface (the
// primary colour; in dark mode the raised surface of the component library,
// the paper colour under a lighter overlay) and the buttons' colours.
function toolbarLook({ palette, shadows, zIndex }) {
  const dark = palette.mode === 'dark';
  const overlay = alpha('#fff', getOverlayAlpha(BAR_ELEVATION));
  return {
    '--toolbar-background': dark ? palette.background.paper : palette.primary.main,
    '--toolbar-text': dark ? palette.text.primary : palette.primary.contrastText,
    '--toolbar-overlay': dark ? `linear-gradient(${overlay}, ${overlay})` : 'none',
    '--toolbar-shadow': shadows[BAR_ELEVATION],
    '--toolbar-icon': TOOLBAR_ICON_COLOUR,
    '--split-icon': SPLIT_ICON_COLOUR,
    '--toolbar-hover': palette.action.hover,
    '--toolbar-selected': palette.action.selected,
    zIndex: zIndex.drawer + 1,
  };
}

// The toolbar across the top. actions: the functions the buttons run;
// state: what enables and highlights them.
export function Toolbar({ t, actions, state, height = DEFAULT_TOOLBAR_HEIGHT }) {
  const run = (name) => actions[name] ?? noop;
  const theme = useTheme();
  return (
    <header
      id="toolbar"
      className="toolbar-bar"
      onContextMenu={suppressContextMenu}
      style={/** @type {import('react').CSSProperties} */ (toolbarLook(theme))}
    >
      <div className="toolbar-row" style={{ minHeight: `${height}px` }}>
        <div className="toolbar-start">
          <ToolbarButton
            id="toolbar-new-page"
            label={t('toolbar.new-page', 'New Page')}
            icon={<NoteAddIcon />}
            onClick={run('newPage')}
          />
          <ToolbarButton
            id="toolbar-open"
            label={t('toolbar.open', 'Open')}
            icon={<FolderOpenIcon />}
            onClick={run('open')}
          />
          <ToolbarButton
            id="toolbar-add-block"
            label={t('block.common.add', 'Add Block')}
            icon={<AddBoxIcon />}
            onClick={run('addBlock')}
            disabled={state.formHasChanges}
          />
          <SplitButton
            id="toolbar-save"
            option={{ key: 'save', label: t('toolbar.save-page', 'Save'), icon: <SaveIcon />, run: run('save') }}
            menu={[
              { key: 'saveAs', label: t('toolbar.save-page-as', 'Save As'), icon: <SaveAsIcon />, run: run('saveAs') },
            ]}
            disabled={!state.unsavedChanges}
          />
          <ToolbarButton
            id="toolbar-page-options"
            label={t('toolbar.page-options', 'Page Options')}
            icon={<TuneIcon />}
            onClick={run('openPageOptions')}
          />
          <SplitButton
            id="toolbar-publish"
            option={{
              key: 'publish',
              label: t('toolbar.publish', 'Publish'),
              icon: <PublishIcon />,
              run: run('publish'),
            }}
            menu={[
              {
                key: 'publishAs',
                label: t('toolbar.publish-as', 'Publish As'),
                icon: <PublishIcon />,
                run: run('publishAs'),
              },
            ]}
            disabled={!state.hasBlocks || Boolean(state.publishing)}
            menuDisabled={Boolean(state.publishing)}
            busy={Boolean(state.publishing)}
          />
          {state.codeEditorEnabled ? (
            <ToolbarButton
              id="toolbar-code-editor"
              label={t('toolbar.code-editor', 'Code Editor')}
              icon={<CodeIcon />}
              onClick={run('toggleEditor')}
              highlighted={state.codeEditorOpen}
            />
          ) : null}
        </div>
        <div className="toolbar-end">
          <ToolbarButton
            id="toolbar-settings"
            label={t('toolbar.settings', 'Settings')}
            icon={<SettingsIcon />}
            onClick={run('openSettings')}
          />
          <ToolbarButton
            id="toolbar-help"
            label={t('toolbar.help', 'Help')}
            icon={<HelpIcon />}
            onClick={run('openHelp')}
            last
          />
        </div>
      </div>
    </header>
  );
}

Toolbar.propTypes = {
  t: PropTypes.func.isRequired,
  actions: PropTypes.objectOf(PropTypes.func).isRequired,
  state: PropTypes.shape({
    formHasChanges: PropTypes.bool,
    unsavedChanges: PropTypes.bool,
    hasBlocks: PropTypes.bool,
    publishing: PropTypes.bool,
    codeEditorEnabled: PropTypes.bool,
    codeEditorOpen: PropTypes.bool,
  }).isRequired,
  height: PropTypes.number,
};
