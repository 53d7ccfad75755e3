import { useEffect } from 'react';
import { baseName } from '../paths/paths.js';
import { megabytesText, sizeAboveText } from '../backend/fileTooLarge.js';

// The notice for media shown as the placeholder because they are too large
// to read (see MediaManager.refused): each by its file name, with the limit
// it passed.
export function refusedMediaNotice(t, refused) {
  const items = refused.map(({ path, reason, size, limit }) =>
    reason === 'too-large'
      ? t('snackbar.media.too-large', '{name} ({size}, above the {limit} a medium may have)')
          .replace('{name}', baseName(path))
          .replace('{size}', sizeAboveText(size, limit))
          .replace('{limit}', megabytesText(limit))
      : t('snackbar.media.page-media', "{name} (the page's media passed the {limit} a page shows)")
          .replace('{name}', baseName(path))
          .replace('{limit}', megabytesText(limit)),
  );
  return [
    `${t('snackbar.media.refused', 'Media too large to show are shown as the placeholder: ')}${items.join(', ')}. ` +
      t('snackbar.media.refused.kept', 'They stay in the page and are saved and published as they are.'),
    { severity: 'warning', duration: 10000 },
  ];
}

// Tells the author, through `notify`, each time the media manager refuses a
// medium, naming every one refused since the page was opened.
export function useRefusedMediaNotice(mediaManager, notify, t) {
  useEffect(
    () => mediaManager.onRefused((refused) => notify(...refusedMediaNotice(t, refused))),
    [mediaManager, notify, t],
  );
}
