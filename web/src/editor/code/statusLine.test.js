import { describe, expect, it } from 'vitest';
import { cursorText, firstLine, NO_CURSOR } from './statusLine.js';
import { workerKind } from './workerKind.js';
import { editorOptions, stackingLevel } from './editorOptions.js';

describe('code editor status bar texts', () => {
  it.each([
    ['Ready', 'Ready'],
    ['Bad block\nat line 3\nmore', 'Bad block'],
    ['CR LF\r\nsecond', 'CR LF'],
    ['', ''],
    [undefined, ''],
  ])('first line of %j is %j', (message, expected) => {
    expect(firstLine(message)).toBe(expected);
  });

  it('shows the cursor, 0 and 0 until it moves', () => {
    expect(cursorText(NO_CURSOR)).toBe('Line 0, Col 0');
    expect(cursorText({ line: 12, column: 5 })).toBe('Line 12, Col 5');
  });
});

describe('source editor set-up', () => {
  it.each([
    ['json', 'json'],
    ['yaml', 'editor'],
    ['editorWorkerService', 'editor'],
    [undefined, 'editor'],
  ])('label %j runs the %s worker', (label, kind) => {
    expect(workerKind(label)).toBe(kind);
  });

  it('given options win over ours', () => {
    expect(editorOptions()).toEqual({ minimap: { enabled: false }, tabSize: 2, wordWrap: 'on' });
    expect(editorOptions({ tabSize: 4, readOnly: true })).toEqual({
      minimap: { enabled: false },
      tabSize: 4,
      wordWrap: 'on',
      readOnly: true,
    });
  });

  it.each([
    [0, 1200, 1199],
    [5, 1200, 5],
    [undefined, 1200, undefined],
  ])('stacking level %j under a drawer at %d is %j', (level, drawer, expected) => {
    expect(stackingLevel(level, drawer)).toBe(expected);
  });
});
