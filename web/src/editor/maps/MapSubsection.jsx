import { useEffect, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import { useController, useWatch } from 'react-hook-form';
import Box from '@mui/material/Box';
import Typography from '@mui/material/Typography';
import { MessageTypes, PreviewRequests } from '../../shared/messages.js';
import { CheckboxField } from '../blocks/fields/ToggleFields.jsx';
import { ZoomField } from '../blocks/fields/ZoomSlider.jsx';
import { useServerOptions } from '../servers/useServerOptions.js';
import { BoundServerDialog } from '../servers/BoundServerDialog.jsx';
import { usePreviewSender } from '../preview/PreviewContext.jsx';
import { CoordinatesRow } from './CoordinatesRow.jsx';
import { BaseMapSelect, MapSelect, ServerSelect } from './MapSelects.jsx';
import { useMapState } from './MapStateProvider.jsx';
import { useZoomFollow } from './useMapRequests.js';
import { usableCentre } from './serverMaps.js';
import { nameText } from './shownNames.js';
import { coordinateRule, hasCoordinates } from './coordinates.js';
import { log } from '../../shared/log.js';

const CHANGED = { shouldDirty: true, shouldValidate: true };
const AFTER_INTERACTIONS_MS = 100;

// How long ago interactions mode ended, in ms (Infinity when it never did).
function useSinceInteractions(interactionsMode) {
  const [was, setWas] = useState(interactionsMode);
  const [endedAt, setEndedAt] = useState(-Infinity);
  if (was !== interactionsMode) {
    setWas(interactionsMode);
    if (was) setEndedAt(Date.now());
  }
  return () => Date.now() - endedAt;
}

// The map fields shared by the map block form and the side-text form, drawn
// inside the form frame. `sub` is the form's useMapSubsection value.
//   storedServer, storedMap  the stored block's server and map ('' for a new block)
//   startMap       the `map` of the starting values
//   mapId          map element id ('' while unknown)
//   fractionDigits of x and y when centring on a map (3, or 2 in side text)
//   focusCoords    draw the coordinate fields focused once a map is chosen
//   warnMissing    warn when a chosen map is not in a non-empty list
//   onFieldChange(values, readChoice)  server or map changed while both are
//                  chosen; readChoice() gives the form's values again while
//                  they still hold such a choice (null otherwise)
//   onServerOrMapChange()  every change of server or map
export function MapSubsection({
  t,
  control,
  setValue,
  getValues,
  trigger,
  sub,
  edit = false,
  storedServer = '',
  storedMap = '',
  startMap = '',
  mapId = '',
  fractionDigits = 3,
  focusCoords = false,
  warnMissing = false,
  interactionsMode = false,
  onFieldChange,
  onServerOrMapChange,
}) {
  const mapState = useMapState();
  const send = usePreviewSender();
  const [server, map] = useWatch({ control, name: ['server', 'map'] });
  // The coordinates must be decimals; a stored one that is not shows its
  // message as the form opens.
  const rules = coordinateRule(t);
  const xField = useController({ control, name: 'x', rules });
  const yField = useController({ control, name: 'y', rules });
  useEffect(() => {
    const given = ['x', 'y'].filter((name) => String(getValues(name) ?? '') !== '');
    if (given.length > 0) trigger(given);
    // Once, as the form opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const serverOptions = useServerOptions(sub.servers, edit, { server: storedServer }, t);
  const sinceInteractions = useSinceInteractions(interactionsMode);
  const { maps, loading } = sub;

  // Another server clears the map and the location, unless the author has
  // just come back from the interactions editor.
  const lastServer = useRef(getValues('server'));
  const followServer = (next) => {
    if (next === lastServer.current) return;
    lastServer.current = next;
    sub.setChosenServer(next);
    if (sinceInteractions() <= AFTER_INTERACTIONS_MS) return;
    setValue('map', '', CHANGED);
    setValue('x', '', { shouldDirty: true });
    setValue('y', '', { shouldDirty: true });
  };
  useEffect(() => followServer(server ?? ''));

  // A map the author chooses centres the location and zoom on its home view,
  // once the list holding it is known. The stored map is the form's map from
  // the start, so its stored location and zoom stay.
  const lastMap = useRef(getValues('map') ?? startMap ?? '');
  const pendingCentre = useRef(null);
  useEffect(() => {
    const current = map ?? '';
    if (current === lastMap.current) return;
    lastMap.current = current;
    pendingCentre.current = current || null;
  }, [map]);
  useEffect(() => {
    const name = pendingCentre.current;
    if (!name || maps.length === 0) return;
    pendingCentre.current = null;
    const entry = maps.find((candidate) => candidate.name === name);
    if (!entry) {
      if (warnMissing) log.warn('Cannot centre map, not found:', name);
      return;
    }
    const centre = usableCentre(entry);
    if (centre) {
      setValue('zoom', centre.resolution);
      setValue('x', centre.x.toFixed(fractionDigits));
      setValue('y', centre.y.toFixed(fractionDigits));
    } else {
      log.warn('[map form] Map has no usable centre, location and zoom kept:', name, entry.centre);
    }
    if (name !== storedMap && mapId) mapState.setLayersLoading(mapId, true);
  }, [map, maps, warnMissing, fractionDigits, storedMap, mapId, mapState, setValue]);

  // Changes of server or map are reported once the fields hold them, with
  // a location that can be used (a map without a home view leaves it to the
  // author, whose fields then show why). The report carries the reader of
  // the latest such choice, for a form that must wait before it takes one.
  const reported = useRef({ server, map });
  useEffect(() => {
    if (reported.current.server === server && reported.current.map === map) return;
    reported.current = { server, map };
    onServerOrMapChange?.();
    const values = getValues();
    if (!values.server || !values.map) return;
    const readChoice = () => {
      const latest = getValues();
      return latest.server && latest.map && hasCoordinates(latest) ? latest : null;
    };
    if (hasCoordinates(values)) onFieldChange?.(values, readChoice);
    else trigger(['x', 'y']);
  }, [server, map, getValues, trigger, onFieldChange, onServerOrMapChange]);

  const onPicked = (texts) => {
    for (const name of ['x', 'y']) {
      if (String(getValues(name) ?? '') !== texts[name]) setValue(name, texts[name], CHANGED);
    }
  };
  const layersLoading = loading || mapState.getLayersLoading(mapId);
  // The zoom slider follows the zoom the author sets on the preview's map.
  useZoomFollow(mapId, (value) => setValue('zoom', value, { shouldDirty: true }));

  return (
    <>
      <ServerSelect
        t={t}
        control={control}
        serverOptions={serverOptions}
        onAdd={sub.openServerDialog}
        onChange={(event) => followServer(event.target.value)}
      />
      <BoundServerDialog
        openState={sub.serverDialogState}
        t={t}
        onSave={(saved) => setValue('server', saved.url, CHANGED)}
      />
      <MapSelect
        t={t}
        control={control}
        server={server}
        maps={maps}
        keptMap={server === storedServer ? (nameText(storedMap) ?? '') : ''}
        loading={loading}
        isNewServer={sub.isNewServer}
        notice={sub.listNotice}
        onRefresh={sub.refresh}
      />
      <BaseMapSelect t={t} control={control} layers={mapState.getLayers(mapId)} loading={layersLoading} />
      <CoordinatesRow
        key={mapId || 'no-map'}
        t={t}
        x={xField.field.value}
        y={yField.field.value}
        errors={{ x: xField.fieldState.error?.message, y: yField.fieldState.error?.message }}
        mapId={mapId}
        focused={focusCoords && Boolean(map)}
        pick={mapId ? { command: MessageTypes.pickMapLocation, data: { id: mapId, pan: true } } : null}
        onChange={(name, text) => setValue(name, text, CHANGED)}
        onPicked={onPicked}
      />
      <ZoomField
        control={control}
        t={t}
        series={sub.zoomSeries}
        title={t('block.common.field.initial-zoom', 'Initial zoom')}
        onChangeCommitted={(value) => {
          if (mapId) PreviewRequests.zoomChange(send, { id: mapId, resolution: value });
        }}
      />
      <Typography variant="subtitle2">{t('block.subsection.controls', 'Controls')}</Typography>
      <Box sx={{ pl: '1rem', display: 'flex', flexDirection: 'column' }}>
        <CheckboxField
          vdense
          control={control}
          name="feature_info"
          label={t('block.common.field.feature-information', 'Feature information')}
        />
        <CheckboxField
          vdense
          control={control}
          name="layer_switch"
          label={t('block.common.field.layer-switcher', 'Layer switcher')}
        />
        <CheckboxField vdense control={control} name="scale" label={t('block.common.field.scale-line', 'Scale line')} />
      </Box>
    </>
  );
}

MapSubsection.propTypes = {
  t: PropTypes.func.isRequired,
  control: PropTypes.object.isRequired,
  setValue: PropTypes.func.isRequired,
  getValues: PropTypes.func.isRequired,
  trigger: PropTypes.func.isRequired,
  sub: PropTypes.shape({
    maps: PropTypes.array.isRequired,
    loading: PropTypes.bool,
    isNewServer: PropTypes.bool,
    listNotice: PropTypes.string,
    refresh: PropTypes.func.isRequired,
    zoomSeries: PropTypes.array.isRequired,
    servers: PropTypes.array.isRequired,
    setChosenServer: PropTypes.func.isRequired,
    serverDialogState: PropTypes.object.isRequired,
    openServerDialog: PropTypes.func.isRequired,
  }).isRequired,
  edit: PropTypes.bool,
  storedServer: PropTypes.string,
  storedMap: PropTypes.string,
  startMap: PropTypes.string,
  mapId: PropTypes.string,
  fractionDigits: PropTypes.number,
  focusCoords: PropTypes.bool,
  warnMissing: PropTypes.bool,
  interactionsMode: PropTypes.bool,
  onFieldChange: PropTypes.func,
  onServerOrMapChange: PropTypes.func,
};
