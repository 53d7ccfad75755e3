import { useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Fade from '@mui/material/Fade';

// A plain container for a block type's preview element.
export function BlockPreview({ children }) {
  return <Box className="block-preview">{children}</Box>;
}

BlockPreview.propTypes = { children: PropTypes.node };

// The preview shows once it has been set for `delay` ms, fading in; a cleared
// preview goes at once.
export function useDelayedPreview(preview, delay) {
  const [shown, setShown] = useState(null);
  useEffect(() => {
    if (!preview) {
      setShown(null);
      return undefined;
    }
    const timer = setTimeout(() => setShown(preview), delay);
    return () => clearTimeout(timer);
  }, [preview, delay]);
  return preview ? shown : null;
}

export function BlockPreviewBox({ preview, delay }) {
  const shown = useDelayedPreview(preview, delay);
  return (
    <Box
      id="block-preview-box"
      sx={{ display: 'flex', justifyContent: 'center', width: '94%', mb: '0.5rem', pl: '0.7rem' }}
    >
      {shown ? (
        <Fade in appear timeout={400}>
          <div data-testid="block-preview">{shown}</div>
        </Fade>
      ) : null}
    </Box>
  );
}

BlockPreviewBox.propTypes = {
  preview: PropTypes.node,
  delay: PropTypes.number.isRequired,
};
