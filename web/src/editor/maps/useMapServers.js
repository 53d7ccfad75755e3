import { useEffect, useState } from 'react';
import { useWebMapServers } from '../servers/useWebMapServers.jsx';

// The configured map servers, drawn again whenever the list is written, with
// the add-server dialog bound to its open flag.
//   -> {servers, ServerDialog, openServerDialog}
export function useMapServers(t) {
  const [, operations, ServerDialog, setDialogOpen] = useWebMapServers(t);
  const [servers, setServers] = useState(() => operations.getWebMapServers());
  useEffect(() => {
    setServers(operations.getWebMapServers());
    return operations.onServersChanged(() => setServers(operations.getWebMapServers()));
  }, [operations]);
  return { servers, ServerDialog, openServerDialog: () => setDialogOpen(true) };
}
