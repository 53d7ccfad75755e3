import { SETTINGS_STORE, createWindowSettings } from './windowSettings.js';
import { createMemoryStore } from './memoryStore.js';
import { log } from '../../shared/log.js';

const NOTICE_DURATION = 10000;

// Opens the settings store and builds the window settings over it. The
// editor always starts: a damaged file (kept aside by the store) or a store
// that cannot be opened gives the default settings and a notice for the user,
// `notice` {message, severity, duration}.
export async function openWindowSettings(loadStore, limits, t) {
  try {
    const store = await loadStore(SETTINGS_STORE);
    const settings = createWindowSettings(store, limits);
    if (!store.keptAs) return settings;
    const message = t(
      'settings.store.damaged',
      'The settings file was damaged and has been kept as {name}. The editor started with default settings.',
      { name: store.keptAs },
    );
    return { ...settings, notice: { message, severity: 'warning', duration: NOTICE_DURATION } };
  } catch (error) {
    log.error('Failed to open the settings store:', error);
    const message = t(
      'settings.store.unreadable',
      'The settings file could not be opened ({error}). The editor started with default settings and will not keep changes to them.',
      { error: String(error?.message ?? error) },
    );
    return {
      ...createWindowSettings(createMemoryStore(), limits),
      notice: { message, severity: 'warning', duration: NOTICE_DURATION },
    };
  }
}
