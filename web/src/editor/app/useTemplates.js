import { useEffect, useState } from 'react';
import { fetchTemplates, loadTemplatesUntilSettled, templateNames } from './templates.js';

// The template set for the document model, fetched at mount until it settles.
export function useTemplates(openTemplate, blocks) {
  const [templates, setTemplates] = useState({});
  useEffect(() => {
    let cancelled = false;
    const names = templateNames(blocks);
    loadTemplatesUntilSettled(
      () => fetchTemplates(openTemplate, names),
      (set) => setTemplates(set),
      () => cancelled,
    );
    return () => {
      cancelled = true;
    };
  }, [openTemplate, blocks]);
  return templates;
}
