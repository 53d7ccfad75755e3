import PropTypes from 'prop-types';
import { PreviewFrame } from './PreviewFrame.jsx';
import { HeldBecause, HeldLevel } from './useHeldScripts.js';
import { heldButtonText, heldNoticeText } from './heldNotice.js';

// The preview frame, under the notice that its page is held while it is
// (useHeldScripts). copy: what the copy of the author's work brought back as
// the editor started (sessionCopy.js `start`).
export function PreviewPane({ t, frame, heldScripts, copy }) {
  return (
    <div id="preview-pane">
      {heldScripts.held ? (
        <div className="held-scripts" role="status" data-testid="held-scripts" data-held={heldScripts.level}>
          <span>{heldNoticeText(t, heldScripts, copy)}</span>
          <button type="button" onClick={heldScripts.runScripts} data-testid="run-page-scripts">
            {heldButtonText(t, heldScripts)}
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
    level: PropTypes.oneOf([...Object.values(HeldLevel), null]),
    because: PropTypes.oneOf([...Object.values(HeldBecause), null]),
    page: PropTypes.string,
    runScripts: PropTypes.func.isRequired,
  }).isRequired,
  copy: PropTypes.shape({
    restored: PropTypes.bool,
    earlierRun: PropTypes.bool,
    behind: PropTypes.string,
  }),
};
