import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';

// Until the editor is in place, the window shows a plain loading screen.
function Loading() {
  return (
    <div
      role="status"
      style={{
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        height: '100vh',
        margin: 0,
        fontFamily: 'system-ui, sans-serif',
        color: '#2c3e50',
      }}
    >
      Loading…
    </div>
  );
}

createRoot(document.getElementById('root')).render(
  <StrictMode>
    <Loading />
  </StrictMode>,
);
