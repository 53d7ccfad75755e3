import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import CircularProgress from '@mui/material/CircularProgress';
import Tooltip from '@mui/material/Tooltip';
import AddIcon from '@mui/icons-material/Add';
import RefreshIcon from '@mui/icons-material/Refresh';
import { SelectField } from '../blocks/fields/SelectField.jsx';
import { baseMapOptions, mapSelectOptions, serverSelectOptions } from './mapOptions.js';
import { MapListNotice } from './MapListNotice.jsx';
import { MapSearchField } from './MapSearchField.jsx';
import { MAP_SELECT_MAX_OPTIONS } from './mapListLimits.js';

const sideButtonSx = { minWidth: 0, height: 37, px: 1 };
const spinner = <CircularProgress size={24} sx={{ flexShrink: 0 }} data-testid="select-progress" />;
const ellipsisSx = { '& .MuiSelect-select': { overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' } };

// The server select with its "+" button, which opens the add-server dialog.
export function ServerSelect({ t, control, serverOptions, onAdd, onChange }) {
  const options = serverSelectOptions(serverOptions, t);
  return (
    <Box sx={{ display: 'flex', alignItems: 'center', gap: 1 }}>
      <SelectField
        control={control}
        name="server"
        label={t('block.common.field.server', 'Server')}
        options={options}
        displayEmpty
        shrink={serverOptions.length > 0 ? true : undefined}
        rules={{ required: t('block.common.field.server.required', 'Please select a server') }}
        onChange={onChange}
      />
      <Button
        variant="contained"
        sx={sideButtonSx}
        onClick={onAdd}
        aria-label={t('settings.servers.add', 'Add Server')}
        data-testid="add-server"
      >
        <AddIcon />
      </Button>
    </Box>
  );
}

ServerSelect.propTypes = {
  t: PropTypes.func.isRequired,
  control: PropTypes.object.isRequired,
  serverOptions: PropTypes.array.isRequired,
  onAdd: PropTypes.func.isRequired,
  onChange: PropTypes.func,
};

// The map select with its Refresh button (for a long list, the map search
// field). keptMap: the stored map, offered also when the list does not hold
// it; notice: the list is beyond the editor's limits (see
// useGetServerMaps), said below the select.
export function MapSelect({ t, control, server, maps, keptMap = '', loading, isNewServer, notice = null, onRefresh }) {
  const refreshLabel = t('block.common.field.map.refresh', 'Refresh map list');
  const refreshDisabled = !server || loading || isNewServer;
  const rules = { required: t('block.common.field.map.required', 'Please select a map') };
  const long = !loading && !isNewServer && maps.length > MAP_SELECT_MAX_OPTIONS;
  return (
    <>
      <Box sx={{ display: 'flex', alignItems: 'center', gap: 1 }}>
        {long ? (
          <MapSearchField t={t} control={control} maps={maps} keptMap={keptMap} rules={rules} />
        ) : (
          <SelectField
            control={control}
            name="map"
            label={t('block.common.field.map', 'Map')}
            options={mapSelectOptions({ maps, keptMap, loading, isNewServer }, t)}
            displayEmpty
            shrink
            disabled={!server || loading}
            rules={rules}
            sx={ellipsisSx}
          />
        )}
        {loading && spinner}
        <Tooltip title={refreshDisabled ? '' : refreshLabel} placement="bottom-end">
          <span>
            <Button
              variant="contained"
              sx={sideButtonSx}
              disabled={refreshDisabled}
              onClick={onRefresh}
              aria-label={refreshLabel}
              data-testid="refresh-maps"
            >
              <RefreshIcon />
            </Button>
          </span>
        </Tooltip>
      </Box>
      {notice && !loading && <MapListNotice t={t} server={server} notice={notice} />}
    </>
  );
}

MapSelect.propTypes = {
  t: PropTypes.func.isRequired,
  control: PropTypes.object.isRequired,
  server: PropTypes.string,
  maps: PropTypes.array.isRequired,
  keptMap: PropTypes.string,
  loading: PropTypes.bool,
  isNewServer: PropTypes.bool,
  notice: PropTypes.oneOf(['too-large', 'cut', null]),
  onRefresh: PropTypes.func.isRequired,
};

// The base map select over the map's base layers.
export function BaseMapSelect({ t, control, layers, loading }) {
  const options = baseMapOptions({ layers, loading }, t);
  const hasBases = options.length > 1;
  return (
    <Box sx={{ display: 'flex', alignItems: 'center', gap: 1 }}>
      <SelectField
        control={control}
        name="baseLayer"
        label={t('block.common.field.basemap', 'Basemap')}
        options={options}
        displayEmpty
        shrink
        disabled={loading || !hasBases}
      />
      {loading && spinner}
    </Box>
  );
}

BaseMapSelect.propTypes = {
  t: PropTypes.func.isRequired,
  control: PropTypes.object.isRequired,
  layers: PropTypes.array.isRequired,
  loading: PropTypes.bool,
};
