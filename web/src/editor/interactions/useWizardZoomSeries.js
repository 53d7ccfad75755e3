import { useConfig } from '../config/ConfigProvider.jsx';
import { useGetServerMaps } from '../maps/useGetServerMaps.js';
import { zoomSeriesFor } from '../maps/zoomSeries.js';

// The zoom series the wizard offers: the one handed over with the map, else
// the series of the map in its server's map list (fetched when the page's
// map cache lacks it), which is the default coordinate system's series when
// the map is not known.
export function useWizardZoomSeries(interaction) {
  const { config } = useConfig();
  const handedOver = interaction.zoomSeries.length > 0;
  const [maps] = useGetServerMaps(handedOver ? '' : (interaction.serverUrl ?? ''), undefined);
  if (handedOver) return interaction.zoomSeries;
  return zoomSeriesFor(config?.crs, maps, interaction.mapName);
}
