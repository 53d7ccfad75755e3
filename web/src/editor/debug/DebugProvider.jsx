import { createContext, useMemo } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { createDebugLogger } from './debugLogger.js';

const DebugContext = createContext(undefined);

export function DebugProvider({ env, children }) {
  const value = useMemo(() => createDebugLogger(env), [env]);
  return <DebugContext.Provider value={value}>{children}</DebugContext.Provider>;
}

DebugProvider.propTypes = {
  env: PropTypes.string.isRequired,
  children: PropTypes.node,
};

export const useDebug = createAccessor(DebugContext, 'useDebug');
