// The option lists of the map subsection's selects.

export function serverSelectOptions(serverOptions, t) {
  if (serverOptions.length === 0)
    return [{ label: t('block.common.field.server.none', 'No servers configured'), value: '' }];
  return [{ label: t('block.common.field.server.select', 'Select a server'), value: '' }, ...serverOptions];
}

// keptMap: the stored map, which stays a choice (marked) when the list does
// not hold it: its server cannot be reached, or it was renamed there.
export function mapSelectOptions({ maps, keptMap = '', loading, isNewServer }, t) {
  if (isNewServer)
    return [{ label: t('block.common.field.map.new-server', 'New server requires Folvaren restart'), value: '' }];
  if (loading) return [{ label: t('common.loading', 'Loading...'), value: '' }];
  const unlisted =
    keptMap && !maps.some((map) => map.name === keptMap)
      ? [
          {
            label: keptMap,
            value: keptMap,
            badge: {
              badgeContent: '!',
              color: 'warning',
              hint: t('block.common.field.map.unlisted', "Not in the server's map list"),
            },
          },
        ]
      : [];
  if (maps.length === 0)
    return [{ label: t('block.common.field.map.none', 'No maps available'), value: '' }, ...unlisted];
  return [
    { label: t('block.common.field.map.select', 'Select a map'), value: '' },
    ...maps.map((map) => ({ label: map.name, value: map.name })),
    ...unlisted,
  ];
}

// Base maps: the map's layers that are base layers.
export function baseMapOptions({ layers, loading }, t) {
  if (loading) return [{ label: t('common.loading', 'Loading...'), value: '' }];
  const bases = (Array.isArray(layers) ? layers : []).filter((layer) => layer?.baseLayer === true);
  if (bases.length === 0) return [{ label: t('block.common.field.basemap.none', 'No basemaps available'), value: '' }];
  return [
    { label: t('block.common.field.basemap.select', 'Default'), value: '' },
    ...bases.map((layer) => ({ label: layer.name, value: layer.name })),
  ];
}
