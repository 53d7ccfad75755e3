// The page run-time shared with published pages, taken from templates/ so
// that there is one copy. Published pages load these as module scripts;
// here they are imported in the same order.
const styles = import.meta.glob('../../../../templates/runtime/*.css', { query: '?raw', import: 'default', eager: true });
import.meta.glob('../../../../templates/runtime/*.js', { eager: true });

export const baseStyleSheet = Object.values(styles).join('\n');
