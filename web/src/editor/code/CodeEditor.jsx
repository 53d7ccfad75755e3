import { Component, useCallback, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import { useTheme } from '@mui/material/styles';
import Editor from '@monaco-editor/react';
import './monacoSetup.js';
import { codeEditorTheme } from '../theme/index.js';
import { useEditorStatus } from '../status/EditorProvider.jsx';
import { CodeStatusBar } from './CodeStatusBar.jsx';
import { editorOptions, stackingLevel } from './editorOptions.js';
import { NO_CURSOR } from './statusLine.js';
import { LoadingIndicator } from './LoadingIndicator.jsx';

const nothing = () => {};

export const EDITOR_FAILURE = 'Monaco error:';

// Keeps a source editor that fails from taking the editor screen with it;
// the failure goes to the console and the status bar.
class SourceEditorBoundary extends Component {
  constructor(props) {
    super(props);
    this.state = { failed: false };
  }

  static getDerivedStateFromError() {
    return { failed: true };
  }

  componentDidCatch(error) {
    this.props.onError(error);
  }

  render() {
    return this.state.failed ? null : this.props.children;
  }
}

SourceEditorBoundary.propTypes = { onError: PropTypes.func.isRequired, children: PropTypes.node };

// The YAML source editor with its status bar. Loaded on first use, together
// with the source-editor library.
export default function CodeEditor({
  content,
  id,
  htmlId,
  onChange = nothing,
  options = undefined,
  statusHeight = '24px',
  style = undefined,
  theme = 'light',
}) {
  const muiTheme = useTheme();
  const { status, updateStatus } = useEditorStatus();
  const [position, setPosition] = useState(NO_CURSOR);

  const reportError = useCallback(
    (error) => {
      console.error(EDITOR_FAILURE, error);
      updateStatus(String(error?.message ?? error), true);
    },
    [updateStatus],
  );
  const onMount = useCallback(
    (editor) => {
      try {
        editor.onDidChangeCursorPosition(({ position: cursor }) =>
          setPosition({ line: cursor.lineNumber, column: cursor.column }),
        );
      } catch (error) {
        reportError(error);
      }
    },
    [reportError],
  );

  const rootStyle = { ...style, zIndex: stackingLevel(style?.zIndex, muiTheme.zIndex.drawer) };
  return (
    <Box
      id={htmlId}
      data-editor-id={id}
      style={rootStyle}
      sx={{ display: 'flex', flexDirection: 'column', height: '100%' }}
    >
      <Box sx={{ position: 'relative', height: `calc(100% - ${statusHeight})` }}>
        <SourceEditorBoundary onError={reportError}>
          <Editor
            height="100%"
            language="yaml"
            theme={codeEditorTheme(theme)}
            value={content}
            options={editorOptions(options)}
            onChange={(text) => onChange(text ?? '')}
            onMount={onMount}
            loading={<LoadingIndicator />}
          />
        </SourceEditorBoundary>
      </Box>
      <CodeStatusBar status={status} position={position} height={statusHeight} />
    </Box>
  );
}

CodeEditor.propTypes = {
  content: PropTypes.string.isRequired,
  id: PropTypes.string.isRequired,
  htmlId: PropTypes.string.isRequired,
  onChange: PropTypes.func,
  options: PropTypes.object,
  statusHeight: PropTypes.string,
  style: PropTypes.object,
  theme: PropTypes.oneOf(['dark', 'light']),
};
