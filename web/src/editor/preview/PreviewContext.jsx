import { createContext, useContext } from 'react';

const PreviewSenderContext = createContext(null);

// value: sendDataToPreview(data, command = "msg", waitForDocument = false, selector)
export function PreviewProvider({ value, children }) {
  return <PreviewSenderContext.Provider value={value}>{children}</PreviewSenderContext.Provider>;
}

export function usePreviewSender() {
  const send = useContext(PreviewSenderContext);
  if (!send) throw new Error('usePreviewSender must be used within a PreviewProvider');
  return send;
}
