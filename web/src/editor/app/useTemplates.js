import { useEffect, useState } from 'react';
import { fetchTemplates, loadTemplatesUntilSettled, templateNames } from './templates.js';

// The template set for the document model, fetched at mount until it settles.
// It starts from `earlySet` (the set the entry already fetched and sent to
// the model, or null), so that the first fetch that matches it ends the wait.
export function useTemplates(openTemplate, blocks, earlySet = null) {
  const [templates, setTemplates] = useState(() => earlySet ?? {});
  useEffect(() => {
    let cancelled = false;
    const names = templateNames(blocks);
    loadTemplatesUntilSettled(
      () => fetchTemplates(openTemplate, names),
      (set) => setTemplates(set),
      () => cancelled,
      earlySet ?? {},
    );
    return () => {
      cancelled = true;
    };
  }, [openTemplate, blocks, earlySet]);
  return templates;
}
