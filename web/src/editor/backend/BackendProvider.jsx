import { createContext, useMemo } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { createBackendApi } from './backendApi.js';

const BackendContext = createContext(undefined);

export function BackendProvider({ invoke, getVersion, children }) {
  const value = useMemo(() => createBackendApi(invoke, getVersion), [invoke, getVersion]);
  return <BackendContext.Provider value={value}>{children}</BackendContext.Provider>;
}

BackendProvider.propTypes = {
  invoke: PropTypes.func.isRequired,
  getVersion: PropTypes.func.isRequired,
  children: PropTypes.node,
};

export const useBackendAPI = createAccessor(BackendContext, 'useBackendAPI');
