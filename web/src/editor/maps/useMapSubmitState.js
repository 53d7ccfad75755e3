import { useCallback, useEffect, useReducer, useRef, useState } from 'react';
import { MAP_LOAD_EVENT } from './mapStateMessages.js';
import { useLatest } from '../hooks/useLatest.js';

// The submit state both map forms keep: a submit in progress, whether the
// form started it by itself, whether it waits for the preview to report the
// map loaded, and whether the author has pressed the submit button.

export const AUTO_SUBMIT_TIMEOUT_MS = 30000;

export const initialSubmitState = Object.freeze({
  submitting: false,
  autoSubmitted: false,
  pending: false,
  userSubmitted: false,
});

export const SubmitActions = Object.freeze({
  setSubmitting: 'set-submitting',
  setAutoSubmitted: 'set-auto-submitted',
  setPending: 'set-pending',
  setUserSubmitted: 'set-user-submitted',
  reset: 'reset-submit',
});

export function mapSubmitReducer(state, action) {
  switch (action?.type) {
    case SubmitActions.setSubmitting:
      return { ...state, submitting: Boolean(action.payload) };
    case SubmitActions.setAutoSubmitted:
      return { ...state, autoSubmitted: Boolean(action.payload) };
    case SubmitActions.setPending:
      return { ...state, pending: Boolean(action.payload) };
    case SubmitActions.setUserSubmitted:
      return { ...state, userSubmitted: Boolean(action.payload) };
    case SubmitActions.reset:
      return initialSubmitState;
    default:
      return state;
  }
}

// {submitting, autoSubmitted, userSubmitted, isPending(), setInProgress(flag,
// automatic), markUserSubmitted(), reset(), deferChoice(read), settledChoice}.
// An automatic submit waits for the "map:load" document event, or gives up
// after `timeoutMs`. A choice of server and map made meanwhile waits too:
// deferChoice(read) keeps the reader of the form's latest choice (the last
// one given wins), and once the submit has ended `settledChoice` becomes
// {read}, for useResubmitLatestChoice to report it again.
export function useMapSubmitState({ eventTarget = globalThis.document, timeoutMs = AUTO_SUBMIT_TIMEOUT_MS } = {}) {
  const [state, dispatch] = useReducer(mapSubmitReducer, initialSubmitState);
  // Read at once by the next change report, before the state is drawn again.
  const pending = useRef(false);
  const timer = useRef(null);
  const deferred = useRef(null);
  const [settledChoice, setSettledChoice] = useState(null);

  const stopTimer = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };
  const endPending = useCallback(() => {
    pending.current = false;
    dispatch({ type: SubmitActions.setPending, payload: false });
    dispatch({ type: SubmitActions.setSubmitting, payload: false });
    const read = deferred.current;
    deferred.current = null;
    if (read) setSettledChoice({ read });
  }, []);

  const deferChoice = useCallback((read) => {
    deferred.current = read;
  }, []);

  const setInProgress = useCallback(
    (flag, automatic = false) => {
      pending.current = Boolean(flag);
      dispatch({ type: SubmitActions.setPending, payload: flag });
      dispatch({ type: SubmitActions.setSubmitting, payload: flag });
      if (!flag || !automatic) return;
      dispatch({ type: SubmitActions.setAutoSubmitted, payload: true });
      stopTimer();
      timer.current = setTimeout(() => {
        timer.current = null;
        if (pending.current) endPending();
      }, timeoutMs);
    },
    [timeoutMs, endPending],
  );

  const markUserSubmitted = useCallback(() => {
    dispatch({ type: SubmitActions.setUserSubmitted, payload: true });
    dispatch({ type: SubmitActions.setAutoSubmitted, payload: false });
  }, []);

  const reset = useCallback(() => {
    stopTimer();
    pending.current = false;
    deferred.current = null;
    setSettledChoice(null);
    dispatch({ type: SubmitActions.reset });
  }, []);

  useEffect(() => {
    if (!eventTarget) return undefined;
    eventTarget.addEventListener(MAP_LOAD_EVENT, endPending);
    return () => eventTarget.removeEventListener(MAP_LOAD_EVENT, endPending);
  }, [eventTarget, endPending]);

  useEffect(() => stopTimer, []);

  return {
    submitting: state.submitting,
    autoSubmitted: state.autoSubmitted,
    userSubmitted: state.userSubmitted,
    isPending: () => pending.current,
    setInProgress,
    markUserSubmitted,
    reset,
    deferChoice,
    settledChoice,
  };
}

// Reports the choice deferred while a submit was pending to the form's
// onFieldChange(values, read) once that submit has ended, so the map shown
// in the preview follows the author's last choice.
export function useResubmitLatestChoice(submitState, onFieldChange) {
  const latest = useLatest(onFieldChange);
  const { settledChoice } = submitState;
  useEffect(() => {
    const values = settledChoice?.read();
    if (values) latest.current(values, settledChoice.read);
  }, [settledChoice, latest]);
}
