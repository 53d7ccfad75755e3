import PropTypes from 'prop-types';
import { useConfig } from '../config/ConfigProvider.jsx';
import { BlockFormsSidebar } from '../blocks/BlockFormsSidebar.jsx';
import { Sidebar } from '../layout/index.js';
import { PreviewProvider } from '../preview/PreviewContext.jsx';
import { useWorkspace } from './WorkspaceContext.js';

// The sidebar below the toolbar: while open, the block forms (`forms`, the
// block forms' `sidebar`) with the preview sender they use; below them the
// block preview.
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
            <BlockFormsSidebar t={t} forms={forms} />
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
