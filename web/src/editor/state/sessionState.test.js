import { describe, expect, it } from 'vitest';
import { pageFileOf, restoreState, stateText } from './sessionState.js';

const page = { version: '1.0', title: 'Harbour', blocks: [{ type: 'centred', id: 'b1', content: 'Hi' }] };
const blank = { version: '1.0', title: 'New Page', blocks: [] };
const startState = {
  code: '',
  currentFilePath: '',
  definition: blank,
  defVersion: '1.0',
  openOnStart: '',
  publishPath: '',
  unsavedChanges: false,
};
const file = '/home/ana/harbour.folvaren';

describe('what the copy of the state holds', () => {
  it.each([
    [
      'a page as its file holds it: the file',
      { definition: page, currentFilePath: file, unsavedChanges: false, fileHoldsPage: true },
      { pageFile: file },
    ],
    [
      'a page changed since it was opened, though not marked unsaved: the page',
      { definition: blank, currentFilePath: file, unsavedChanges: false, fileHoldsPage: false },
      { definition: blank },
    ],
    [
      'unsaved changes: the page',
      { definition: page, currentFilePath: file, unsavedChanges: true, fileHoldsPage: true },
      { definition: page },
    ],
    [
      'a page of no file: the page',
      { definition: page, currentFilePath: '', unsavedChanges: false },
      { definition: page },
    ],
    [
      'a file being opened again: the file still',
      { definition: blank, currentFilePath: '', unsavedChanges: false, reopening: file },
      { pageFile: file },
    ],
    [
      'a page typed over one being opened again: the page',
      { definition: page, currentFilePath: '', unsavedChanges: true, reopening: file },
      { definition: page },
    ],
  ])('%s', (_name, state, expected) => {
    const copy = JSON.parse(stateText({ ...startState, ...state }));
    expect(copy).toMatchObject(expected);
    expect(Object.hasOwn(copy, 'definition')).toBe(!expected.pageFile);
    expect(Object.hasOwn(copy, 'reopening') || Object.hasOwn(copy, 'fileHoldsPage')).toBe(false);
  });

  it('comes back as the blank page, tied to no file, that opens the file again', () => {
    const copy = JSON.parse(
      stateText({
        ...startState,
        definition: page,
        currentFilePath: file,
        publishPath: '/site/h.html',
        fileHoldsPage: true,
      }),
    );
    expect(pageFileOf(copy)).toEqual({ path: file, publishPath: '/site/h.html' });
    expect(restoreState(copy, startState, () => {})).toEqual({ ...startState, reopening: file });
    expect(pageFileOf({ ...copy, pageFile: '' })).toBeNull();
    expect(pageFileOf(null)).toBeNull();
  });
});
