import PropTypes from 'prop-types';
import Alert from '@mui/material/Alert';
import { MAP_LIST_MAX_BYTES, MAP_LIST_MAX_ENTRIES } from './mapListLimits.js';

const megabytes = `${MAP_LIST_MAX_BYTES / (1024 * 1024)} MB`;
const entries = MAP_LIST_MAX_ENTRIES.toLocaleString('en-GB');

// What the author is told, under the map select, of a server's map list
// beyond the editor's limits: 'too-large' (not read) or 'cut'.
export function mapListNoticeText(t, server, notice) {
  if (notice === 'too-large')
    return t(
      'block.common.field.map.list-too-large',
      'The map list of {server} is larger than {limit} and was not read.',
      { server, limit: megabytes },
    );
  return t(
    'block.common.field.map.list-cut',
    'The map list of {server} holds more maps than the editor offers: only its first {count} are listed.',
    { server, count: entries },
  );
}

export function MapListNotice({ t, server, notice }) {
  return (
    <Alert severity="warning" role="status" data-testid="map-list-notice" sx={{ py: 0 }}>
      {mapListNoticeText(t, server, notice)}
    </Alert>
  );
}

MapListNotice.propTypes = {
  t: PropTypes.func.isRequired,
  server: PropTypes.string.isRequired,
  notice: PropTypes.oneOf(['too-large', 'cut']).isRequired,
};
