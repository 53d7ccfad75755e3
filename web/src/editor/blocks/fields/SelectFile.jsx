import { Component } from 'react';
import PropTypes from 'prop-types';
import Alert from '@mui/material/Alert';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import FormHelperText from '@mui/material/FormHelperText';
import ClearIcon from '@mui/icons-material/Clear';
import ErrorIcon from '@mui/icons-material/Error';
import { baseName } from '../../paths/paths.js';
import { holdsFile } from './fieldRules.js';

const nothing = () => {};

function FileButton({ caption, onClick, allowClear, error, helperText, notFound, onClear, spaceBetween, t }) {
  const chosen = holdsFile(caption);
  const color = notFound ? 'error' : chosen ? 'success' : 'primary';
  const line = helperText || (notFound ? t('block.image.not-found', 'File not found') : '');
  return (
    <Box>
      <Box sx={{ display: 'flex' }}>
        <Button
          fullWidth
          variant={chosen ? 'contained' : 'outlined'}
          color={color}
          onClick={onClick}
          endIcon={notFound ? <ErrorIcon /> : null}
          sx={{ minWidth: 0 }}
          data-testid="select-file"
        >
          <Box component="span" sx={{ overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>
            {baseName(String(caption))}
          </Box>
        </Button>
        {chosen && allowClear && (
          <Button
            variant="outlined"
            onClick={onClear}
            sx={{ width: 48, minWidth: 48, ml: spaceBetween }}
            data-testid="select-file-clear"
          >
            <ClearIcon />
          </Button>
        )}
      </Box>
      {(error || notFound) && line && <FormHelperText error>{line}</FormHelperText>}
    </Box>
  );
}

const selectFilePropTypes = {
  caption: PropTypes.string.isRequired,
  onClick: PropTypes.func.isRequired,
  t: PropTypes.func.isRequired,
  allowClear: PropTypes.bool,
  error: PropTypes.bool,
  helperText: PropTypes.string,
  notFound: PropTypes.bool,
  onClear: PropTypes.func,
  spaceBetween: PropTypes.number,
};

FileButton.propTypes = selectFilePropTypes;

// Keeps a picker that fails to draw from taking the form down with it.
class SelectFileBoundary extends Component {
  constructor(props) {
    super(props);
    this.state = { failed: false };
  }

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error, info) {
    console.error('SelectFile error:', error, 'Component stack:', info?.componentStack);
  }

  render() {
    if (!this.state.failed) return this.props.children;
    const { t, onClear } = this.props;
    return (
      <Alert
        severity="warning"
        action={
          <Button color="inherit" size="small" onClick={onClear}>
            {t('common.clear', 'Clear')}
          </Button>
        }
      >
        {t('error.select-file.invalid', 'Invalid file selection')}
      </Alert>
    );
  }
}

SelectFileBoundary.propTypes = {
  t: PropTypes.func.isRequired,
  onClear: PropTypes.func.isRequired,
  children: PropTypes.node,
};

// The file button of the media forms.
export function SelectFile({
  caption,
  onClick,
  t,
  allowClear = false,
  error = false,
  helperText = '',
  notFound = false,
  onClear = nothing,
  spaceBetween = 1,
}) {
  return (
    <SelectFileBoundary t={t} onClear={onClear}>
      <FileButton
        caption={caption}
        onClick={onClick}
        allowClear={allowClear}
        error={error}
        helperText={helperText}
        notFound={notFound}
        onClear={onClear}
        spaceBetween={spaceBetween}
        t={t}
      />
    </SelectFileBoundary>
  );
}

SelectFile.propTypes = selectFilePropTypes;
