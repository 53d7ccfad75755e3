import { useEffect, useState } from 'react';
import { fetchTemplates, loadTemplatesUntilSettled, templateNames } from './templates.js';
import { useBlockRegistry } from '../blocks/BlockRegistryProvider.jsx';

// The template set for the document model, fetched at mount until it settles.
// It starts from `earlySet` (the set the entry already fetched and sent to
// the model, or null), so that the first fetch that matches it ends the wait.
export function useTemplates(openTemplate, blocks, earlySet = null) {
  const [templates, setTemplates] = useState(() => earlySet ?? {});
  const { typeRegistry } = useBlockRegistry();
  useEffect(() => {
    let cancelled = false;
    const names = templateNames(blocks, typeRegistry);
    loadTemplatesUntilSettled(
      () => fetchTemplates(openTemplate, names),
      (set) => setTemplates(set),
      () => cancelled,
      earlySet ?? {},
    );
    return () => {
      cancelled = true;
    };
  }, [openTemplate, blocks, earlySet, typeRegistry]);
  return templates;
}
