import { useEffect, useState } from 'react';
import { useWebMapServers } from '../servers/useWebMapServers.js';

// The configured map servers, drawn again whenever the list is written, with
// the add-server dialog's open flag (for BoundServerDialog) and its opener.
//   -> {servers, serverDialogState, openServerDialog}
export function useMapServers() {
  const [, operations, serverDialogState, setDialogOpen] = useWebMapServers();
  const [servers, setServers] = useState(() => operations.getWebMapServers());
  useEffect(() => {
    setServers(operations.getWebMapServers());
    return operations.onServersChanged(() => setServers(operations.getWebMapServers()));
  }, [operations]);
  return { servers, serverDialogState, openServerDialog: () => setDialogOpen(true) };
}
