import { Suspense, lazy, useEffect } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useUITheme } from '../theme/useUITheme.js';
import { LoadingIndicator } from './LoadingIndicator.jsx';
import { useCodeUpdate } from './useCodeUpdate.js';

const CodeEditor = lazy(() => import('./CodeEditor.jsx'));

export const SOURCE_EDITOR_ID = 'source_code';
export const SOURCE_EDITOR_HTML_ID = 'code-editor';

// The code editor pane for the split pane's left side: the page as YAML,
// edits sent to the document model after a pause. The editor and its
// library load the first time the pane is shown. `editorComponent` replaces the
// lazily loaded editor (tests).
// `t` is accepted as every workspace part is given it.
export function CodeEditorPane({ editorComponent = CodeEditor }) {
  const { code } = useAppState();
  const broker = useBroker();
  const { view } = useConfig();
  const { appTheme } = useUITheme();
  const updateModel = useCodeUpdate(broker, view.editor.previewUpdateDebounce);
  // A new text from the model replaces what was typed: an edit still waiting
  // would undo the model's change, so it is dropped.
  useEffect(() => updateModel.cancel(), [code, updateModel]);
  const Editor = editorComponent;
  return (
    <Box sx={{ position: 'relative', flex: '1 1 auto', minHeight: 0 }}>
      <Suspense fallback={<LoadingIndicator />}>
        <Editor
          content={code}
          id={SOURCE_EDITOR_ID}
          htmlId={SOURCE_EDITOR_HTML_ID}
          onChange={updateModel}
          style={{ minWidth: view.editor.minWidth, width: '100%', zIndex: 0 }}
          theme={appTheme === 'dark' ? 'dark' : 'light'}
        />
      </Suspense>
    </Box>
  );
}

CodeEditorPane.propTypes = {
  t: PropTypes.func,
  editorComponent: PropTypes.elementType,
};
