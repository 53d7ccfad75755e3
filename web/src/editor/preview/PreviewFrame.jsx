import PropTypes from 'prop-types';

const PREVIEW_SANDBOX = 'allow-scripts allow-same-origin';

// The preview frame, drawn with the `frame` of usePreviewFrame: its page's
// address, the element's ref and the message queue told of each load.
export function PreviewFrame({ frame, ...props }) {
  return (
    <iframe
      id="preview"
      title="Preview"
      {...props}
      // The preview runs the author's HTML and map servers' scripts: they
      // may script the frame's own page, never move the editor's window
      // (no top navigation) or open others.
      sandbox={PREVIEW_SANDBOX}
      src={frame.address}
      ref={frame.ref}
      onLoad={(event) => frame.queue.onFrameLoad(event.currentTarget)}
    />
  );
}

PreviewFrame.propTypes = {
  frame: PropTypes.shape({
    address: PropTypes.string.isRequired,
    ref: PropTypes.object.isRequired,
    queue: PropTypes.object.isRequired,
  }).isRequired,
};
