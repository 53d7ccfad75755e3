import { createContext, useMemo } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { buildConfigValue } from './configValue.js';

const ConfigContext = createContext(undefined);

export function ConfigProvider({ config, env, children }) {
  const value = useMemo(() => buildConfigValue(config, env), [config, env]);
  return <ConfigContext.Provider value={value}>{children}</ConfigContext.Provider>;
}

ConfigProvider.propTypes = {
  config: PropTypes.object.isRequired,
  env: PropTypes.string.isRequired,
  children: PropTypes.node,
};

export const useConfig = createAccessor(ConfigContext, 'useConfig');

export function useFeatureFlags() {
  const { isFeatureEnabled, featureFlags } = useConfig();
  return [isFeatureEnabled, featureFlags];
}
