import { createContext } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';

const BlockRegistryContext = createContext(undefined);

// The block types the editor's entry handed in (blockEditorRegistry.js), for
// every part of the editor below.
export function BlockRegistryProvider({ registry, children }) {
  return <BlockRegistryContext.Provider value={registry}>{children}</BlockRegistryContext.Provider>;
}

BlockRegistryProvider.propTypes = {
  registry: PropTypes.object.isRequired,
  children: PropTypes.node,
};

/** @type {() => import('./blockEditorRegistry.js').BlockEditorRegistry} */
export const useBlockRegistry = createAccessor(BlockRegistryContext, 'useBlockRegistry');
