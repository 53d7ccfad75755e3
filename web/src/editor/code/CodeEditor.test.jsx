// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import PropTypes from 'prop-types';
import { act } from 'react';
import { render } from '../testing/render.jsx';
import { EditorProvider, useEditorStatus } from '../status/EditorProvider.jsx';

// The real source editor does not run in jsdom: this one records what it is
// given and hands the component a fake editor to follow the cursor on.
const monacoProps = { current: null };
const cursorListeners = [];
vi.mock('./monacoSetup.js', () => ({}));
vi.mock('@monaco-editor/react', () => ({
  default: function FakeMonaco(props) {
    monacoProps.current = props;
    if (props.value === 'throw') throw new Error('editor broke');
    return <textarea data-testid="monaco" readOnly value={props.value} />;
  },
}));

const { default: CodeEditor, EDITOR_FAILURE } = await import('./CodeEditor.jsx');

function Status({ into }) {
  into.current = useEditorStatus();
  return null;
}
Status.propTypes = { into: PropTypes.object.isRequired };

async function mount(props) {
  const status = { current: null };
  const view = await render(
    <EditorProvider initialStatus="Ready">
      <Status into={status} />
      <CodeEditor content="page: {}" id="source_code" htmlId="code-editor" {...props} />
    </EditorProvider>,
  );
  const q = (selector) => view.container.querySelector(selector);
  return { status, view, q };
}

afterEach(() => {
  vi.restoreAllMocks();
  cursorListeners.length = 0;
});

describe('CodeEditor', () => {
  it('edits YAML with our options, the theme and the text given', async () => {
    const onChange = vi.fn();
    const { view } = await mount({ theme: 'dark', options: { tabSize: 4 }, onChange });
    expect(monacoProps.current).toMatchObject({
      language: 'yaml',
      theme: 'vs-dark',
      value: 'page: {}',
      options: { minimap: { enabled: false }, tabSize: 4, wordWrap: 'on' },
    });
    monacoProps.current.onChange('title: A');
    monacoProps.current.onChange(undefined);
    expect(onChange.mock.calls).toEqual([['title: A'], ['']]);
    await view.unmount();
  });

  it('shows the first line of the status and the cursor once it moves', async () => {
    const { status, view, q } = await mount({ statusHeight: '30px', style: { zIndex: 0, minWidth: 480 } });
    expect(q('#code-editor').style.zIndex).toBe('1199');
    expect(q('#statusbar').textContent).toBe('ReadyLine 0, Col 0');
    await act(async () =>
      monacoProps.current.onMount({ onDidChangeCursorPosition: (listener) => cursorListeners.push(listener) }),
    );
    await act(async () => cursorListeners[0]({ position: { lineNumber: 7, column: 3 } }));
    await act(async () => status.current.updateStatus('Block "x" has no type\nat line 4', true));
    expect(q('[data-testid="status-message"]').textContent).toBe('Block "x" has no type');
    expect(q('[data-testid="cursor-position"]').textContent).toBe('Line 7, Col 3');
    expect(q('#statusbar').dataset.error).toBe('true');
    await view.unmount();
  });

  it('reports a failing source editor in the console and the status bar', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { status, view, q } = await mount({ content: 'throw' });
    expect(logged).toHaveBeenCalledWith(EDITOR_FAILURE, expect.any(Error));
    expect(status.current.status).toEqual({ message: 'editor broke', error: true });
    expect(q('#statusbar').dataset.error).toBe('true');
    await view.unmount();
  });
});
