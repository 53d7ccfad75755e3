import { createContext, useCallback, useMemo, useState } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { InteractionViews, initialInteractionView, triggersOfElement } from './interactionView.js';

const InteractionViewContext = createContext(undefined);

const NONE = Object.freeze([]);

// What the sidebar shows: the block form, the interactions list or the
// interactions wizard; and the interactions highlighted in the list.
export function InteractionViewProvider({ children }) {
  const [state, setState] = useState(initialInteractionView);
  const setView = useCallback((view) => setState((s) => (s.view === view ? s : { ...s, view })), []);
  const setHighlighted = useCallback(
    (highlighted) =>
      setState((s) => (s.highlighted.length === 0 && highlighted.length === 0 ? s : { ...s, highlighted })),
    [],
  );

  const operations = useMemo(
    () => ({
      enterInteractions: () => setView(InteractionViews.list),
      gotoList: () => setView(InteractionViews.list),
      gotoWizard: () => setView(InteractionViews.wizard),
      exitInteractions: () => setState({ view: InteractionViews.blockForm, highlighted: NONE }),
      clearHighlight: () => setHighlighted(NONE),
      highlightByElement: (elementId, interactions) => setHighlighted(triggersOfElement(elementId, interactions)),
    }),
    [setView, setHighlighted],
  );

  const value = useMemo(
    () => ({
      ...operations,
      view: state.view,
      highlighted: state.highlighted,
      showInteractions: state.view !== InteractionViews.blockForm,
      inBlockForm: () => state.view === InteractionViews.blockForm,
      inListView: () => state.view === InteractionViews.list,
      inWizard: () => state.view === InteractionViews.wizard,
    }),
    [operations, state],
  );

  return <InteractionViewContext.Provider value={value}>{children}</InteractionViewContext.Provider>;
}

InteractionViewProvider.propTypes = {
  children: PropTypes.node,
};

export const useInteractionView = createAccessor(InteractionViewContext, 'useInteractionView');
