// What the editor reads at most, from the configuration's `limits`:
// `pageFileBytes` (a page file, and the text its YAML aliases make of it),
// `pageBlocks` (the blocks of a page), `mediaFileBytes` (one medium) and
// `pageMediaBytes` (the media a page shows together). The native side reads
// the file limits from the same document.
import appConfig from '../../../../config/app-config.json' with { type: 'json' };

export const PAGE_LIMITS = Object.freeze({ ...appConfig.limits });
