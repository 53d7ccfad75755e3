import PropTypes from 'prop-types';
import { PreviewFrame } from './PreviewFrame.jsx';
import { HeldBecause } from './useHeldScripts.js';

const heldMessage = (t, because) =>
  because === HeldBecause.reloading
    ? t(
        'preview.held.reloading',
        'This page kept reloading itself, so its scripts and maps are held until you run them.',
      )
    : t(
        'preview.held.message',
        "A script of this page kept the editor from answering, so the editor was restarted; nothing was lost. The page's scripts and maps are held until you run them.",
      );

// The preview frame, under the notice that its page's scripts are held while
// they are (useHeldScripts).
export function PreviewPane({ t, frame, heldScripts }) {
  return (
    <div id="preview-pane">
      {heldScripts.held ? (
        <div className="held-scripts" role="status" data-testid="held-scripts">
          <span>{heldMessage(t, heldScripts.because)}</span>
          <button type="button" onClick={heldScripts.runScripts} data-testid="run-page-scripts">
            {t('preview.held.run', "Run the page's scripts")}
          </button>
        </div>
      ) : null}
      <PreviewFrame frame={frame} />
    </div>
  );
}

PreviewPane.propTypes = {
  t: PropTypes.func.isRequired,
  frame: PropTypes.object.isRequired,
  heldScripts: PropTypes.shape({
    held: PropTypes.bool.isRequired,
    because: PropTypes.oneOf([...Object.values(HeldBecause), null]),
    runScripts: PropTypes.func.isRequired,
  }).isRequired,
};
