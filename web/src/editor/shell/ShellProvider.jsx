import { createContext } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';

// The window shell's services the editor uses beyond the commands: event
// listening, the key-value store, the window title and the version. main.jsx
// builds the value from web/src/platform; tests hand in fakes.
const ShellContext = createContext(undefined);

export const shellPropType = PropTypes.shape({
  invoke: PropTypes.func.isRequired,
  listen: PropTypes.func.isRequired,
  loadStore: PropTypes.func.isRequired,
  setTitle: PropTypes.func.isRequired,
  getVersion: PropTypes.func.isRequired,
});

export function ShellProvider({ shell, children }) {
  return <ShellContext.Provider value={shell}>{children}</ShellContext.Provider>;
}

ShellProvider.propTypes = {
  shell: shellPropType.isRequired,
  children: PropTypes.node,
};

export const useShell = createAccessor(ShellContext, 'useShell');
