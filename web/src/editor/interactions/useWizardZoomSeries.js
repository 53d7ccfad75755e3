import { useConfig } from '../config/ConfigProvider.jsx';
import { useAppState } from '../state/AppStateProvider.jsx';
import { zoomSeriesFor } from '../maps/zoomSeries.js';

// The zoom series the wizard offers: the one handed over with the map, else
// the series of the map in its server's map list (the series of the default
// coordinate system when the map is not known).
export function useWizardZoomSeries(interaction) {
  const { config } = useConfig();
  const { getMapsCache } = useAppState();
  if (interaction.zoomSeries.length > 0) return interaction.zoomSeries;
  const maps = interaction.serverUrl ? getMapsCache(interaction.serverUrl) : [];
  return zoomSeriesFor(config?.crs, maps, interaction.mapName);
}
