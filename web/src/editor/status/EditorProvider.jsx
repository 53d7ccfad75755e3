import { createContext, useCallback, useMemo, useState } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';

const EditorContext = createContext(undefined);

// The status bar's message and error flag.
export function EditorProvider({ initialStatus, children }) {
  const [status, setStatus] = useState({ message: initialStatus, error: false });
  const updateStatus = useCallback((message, error = false) => setStatus({ message, error }), []);
  const resetStatus = useCallback(
    () => setStatus((s) => (s.message === initialStatus && !s.error ? s : { message: initialStatus, error: false })),
    [initialStatus],
  );
  const value = useMemo(() => ({ status, updateStatus, resetStatus }), [status, updateStatus, resetStatus]);
  return <EditorContext.Provider value={value}>{children}</EditorContext.Provider>;
}

EditorProvider.propTypes = {
  initialStatus: PropTypes.string.isRequired,
  children: PropTypes.node,
};

export const useEditorStatus = createAccessor(EditorContext, 'useEditorStatus');
