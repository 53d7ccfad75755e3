// Placeholder until the page definition and block rendering modules exist.
export const renderingParts = {
  renderer: () => { throw new Error('block rendering is not available'); },
  pageDef: () => { throw new Error('page definition is not available'); },
};
