import { createContext, useMemo, useReducer } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { formStateOperations, formStateReducer, initialFormState } from './formState.js';

const FormStateContext = createContext(undefined);

export function FormStateProvider({ children }) {
  const [state, dispatch] = useReducer(formStateReducer, initialFormState);
  const operations = useMemo(() => formStateOperations(dispatch), []);
  const value = useMemo(() => ({ ...state, ...operations }), [state, operations]);
  return <FormStateContext.Provider value={value}>{children}</FormStateContext.Provider>;
}

FormStateProvider.propTypes = {
  children: PropTypes.node,
};

export const useFormState = createAccessor(FormStateContext, 'useFormState');
