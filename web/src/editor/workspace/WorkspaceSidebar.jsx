import { Suspense } from 'react';
import PropTypes from 'prop-types';
import { useConfig } from '../config/ConfigProvider.jsx';
import { BlockFormsSidebar } from '../app/laterParts.js';
import { PartLoading } from '../app/lazyPart.jsx';
import { Sidebar } from '../layout/Sidebar.jsx';
import { PreviewProvider } from '../preview/PreviewContext.jsx';
import { useWorkspace } from './WorkspaceContext.js';

// The sidebar below the toolbar: while open, the block forms (`forms`, the
// block forms' `sidebar`) with the preview sender they use; below them the
// block preview. The block forms load apart (a progress bar shows meanwhile).
export function WorkspaceSidebar({ forms, blockPreview = null, sendDataToPreview }) {
  const { t, sidebar, toolbarHeight } = useWorkspace();
  const { view } = useConfig();
  return (
    <Sidebar
      open={sidebar.sidebarOpen}
      blockPreview={blockPreview}
      toolbarHeight={toolbarHeight}
      width={view.sidebar.width}
    >
      <div id="sidebar-content" style={{ flex: 1, overflowY: 'auto' }}>
        {sidebar.sidebarOpen ? (
          <PreviewProvider value={sendDataToPreview}>
            <Suspense fallback={<PartLoading />}>
              <BlockFormsSidebar t={t} forms={forms} />
            </Suspense>
          </PreviewProvider>
        ) : null}
      </div>
    </Sidebar>
  );
}

WorkspaceSidebar.propTypes = {
  forms: PropTypes.object.isRequired,
  blockPreview: PropTypes.node,
  sendDataToPreview: PropTypes.func.isRequired,
};
