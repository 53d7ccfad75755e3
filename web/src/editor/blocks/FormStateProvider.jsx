import { createContext, useMemo, useReducer } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { formStateOperations, formStateReducer, initialFormState } from './formState.js';

const FormStateContext = createContext(undefined);

// The form state with its operations, for whoever holds it.
export function useFormStateValue() {
  const [state, dispatch] = useReducer(formStateReducer, initialFormState);
  const operations = useMemo(() => formStateOperations(dispatch), []);
  return useMemo(() => ({ ...state, ...operations }), [state, operations]);
}

// Hands a form state held elsewhere (by useBlockForms) to the forms below.
export function FormStateScope({ value, children }) {
  return <FormStateContext.Provider value={value}>{children}</FormStateContext.Provider>;
}

FormStateScope.propTypes = {
  value: PropTypes.object.isRequired,
  children: PropTypes.node,
};

export function FormStateProvider({ children }) {
  const value = useFormStateValue();
  return <FormStateScope value={value}>{children}</FormStateScope>;
}

FormStateProvider.propTypes = {
  children: PropTypes.node,
};

export const useFormState = createAccessor(FormStateContext, 'useFormState');
