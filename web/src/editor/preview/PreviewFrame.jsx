import PropTypes from 'prop-types';

const PREVIEW_SANDBOX = 'allow-scripts allow-same-origin';

// The preview frame, drawn with the `frame` of usePreviewFrame: its page's
// address, the element's ref and the element's number. A new number draws a
// new element: the old one goes, and with it its document and everything
// that document's scripts were doing.
export function PreviewFrame({ frame, ...props }) {
  return (
    <iframe
      key={frame.number}
      id="preview"
      title="Preview"
      {...props}
      // The preview runs the author's HTML and map servers' scripts: they
      // may script the frame's own page, never move the editor's window
      // (no top navigation) or open others.
      sandbox={PREVIEW_SANDBOX}
      src={frame.address}
      ref={frame.ref}
    />
  );
}

PreviewFrame.propTypes = {
  frame: PropTypes.shape({
    address: PropTypes.string.isRequired,
    ref: PropTypes.object.isRequired,
    number: PropTypes.number.isRequired,
  }).isRequired,
};
