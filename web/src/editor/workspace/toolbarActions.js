// What the toolbar's buttons run. flows: the document flows (any may be
// missing); save and publish pass the current page and fall back to their
// "As" forms while the page has no file or no publish path yet. New Page and
// Open replace the page, so they are told whether anything would be lost
// (`unsavedChanges`: the page's changes or those of an unsubmitted form).
export function toolbarActions({ flows, definition, unsavedChanges, currentFilePath, publishPath, ...own }) {
  const call = (name, ...args) => flows[name]?.(...args);
  return {
    ...own,
    newPage: () => call('newPage', unsavedChanges),
    open: () => call('open', unsavedChanges),
    save: () => (currentFilePath ? call('save', definition) : call('saveAs', definition)),
    saveAs: () => call('saveAs', definition),
    publish: () => (publishPath ? call('publish', definition) : call('publishAs', definition)),
    publishAs: () => call('publishAs', definition),
  };
}
