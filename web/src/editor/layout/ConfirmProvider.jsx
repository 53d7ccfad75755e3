import { createContext, useCallback, useMemo, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { ConfirmDialog } from './ConfirmDialog.jsx';
import { useWantedOnce } from '../hooks/useWantedOnce.js';

const ConfirmContext = createContext(undefined);

// Holds the question being asked. openConfirm(options), from useConfirm,
// asks; ConfirmQuestion, placed once below the provider, shows the dialog
// while a question is open.
export function ConfirmProvider({ t, children }) {
  const [options, setOptions] = useState(null);
  // The question not yet answered: a second press of an answer finds none.
  const unanswered = useRef(null);

  const openConfirm = useCallback((next) => {
    const asked = { defaultAction: 'cancel', ...next };
    unanswered.current = asked;
    setOptions(asked);
  }, []);
  const answer = useCallback((which) => {
    const asked = unanswered.current;
    unanswered.current = null;
    setOptions(null);
    asked?.[which]?.();
  }, []);

  const value = useMemo(
    () => ({ openConfirm, options, t, confirm: () => answer('onConfirm'), cancel: () => answer('onCancel') }),
    [openConfirm, options, t, answer],
  );
  return <ConfirmContext.Provider value={value}>{children}</ConfirmContext.Provider>;
}

ConfirmProvider.propTypes = {
  t: PropTypes.func.isRequired,
  children: PropTypes.node,
};

const useConfirmContext = createAccessor(ConfirmContext, 'useConfirm');

// The dialog of the question being asked; placed once below the provider.
// It is part of the first chunk: the question asked when the window is closed
// with unsaved changes must show at once, even right after start-up, or a
// second close would go through unasked. It is drawn from the first question
// on (and stays, so that it fades away as it closes): the editor's first
// drawing does without it.
export function ConfirmQuestion() {
  const { options, confirm, cancel, t } = useConfirmContext();
  const drawn = useWantedOnce(Boolean(options));
  if (!drawn) return null;
  return <ConfirmDialog options={options} onConfirm={confirm} onCancel={cancel} t={t} />;
}

// openConfirm(options): asks the question {title, message, defaultAction
// ('cancel' unless given), onConfirm, onCancel, confirmLabel, closeLabel}.
export function useConfirm() {
  return useConfirmContext().openConfirm;
}
