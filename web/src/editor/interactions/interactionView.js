// Which view the sidebar shows while interactions are edited, and which
// interactions are highlighted.

export const InteractionViews = Object.freeze({ blockForm: 'block_form', list: 'list', wizard: 'wizard' });

/** @returns {{view: string, highlighted: readonly object[]}} */
export const initialInteractionView = () => ({ view: InteractionViews.blockForm, highlighted: [] });

// The ids of the triggers started by the element, in the order of the map.
export function triggersOfElement(elementId, interactions) {
  const triggers = interactions?.triggers ?? {};
  return Object.entries(triggers)
    .filter(([, trigger]) => trigger?.origin === elementId)
    .map(([id]) => id);
}
