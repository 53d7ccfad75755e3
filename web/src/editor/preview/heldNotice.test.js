import { describe, expect, it } from 'vitest';
import { t } from '../i18n/translate.js';
import { heldButtonText, heldNoticeText } from './heldNotice.js';

const hold = (more) => ({ level: 'scripts', because: 'hung', page: 'Harbour (harbour.folvaren)', ...more });

describe('the notice over a held preview', () => {
  it.each([
    [
      'names the page that stopped the editor and says the copy brought everything back',
      hold(),
      { restored: true, behind: null },
      "The page “Harbour (harbour.folvaren)” kept the editor from answering, so the editor was restarted. Your page came back as it was at your last change. The page's scripts and maps are held until you run them.",
    ],
    [
      'never claims nothing was lost when the copy is older than the last change',
      hold({ because: 'memory' }),
      { restored: true, behind: 'No space left on device (os error 28)' },
      "The page “Harbour (harbour.folvaren)” took too much memory, so the editor was restarted. Your page came back as it was at its last copy; your changes after that could not be kept (No space left on device (os error 28)). The page's scripts and maps are held until you run them.",
    ],
    [
      'says when nothing could be brought back',
      hold({ because: 'slow', page: null }),
      { restored: false, behind: 'the copy is too large (300000000 bytes)' },
      "A page kept the editor slow, so the editor was restarted. Your page and its changes could not be brought back (the copy is too large (300000000 bytes)). The page's scripts and maps are held until you run them.",
    ],
    [
      'a page held further',
      hold({ level: 'page' }),
      { restored: true, behind: null },
      'The page “Harbour (harbour.folvaren)” kept the editor from answering, so the editor was restarted. Your page came back as it was at your last change. It stopped the editor again with its scripts held, so its blocks are shown as plain placeholders until you show the page as written.',
    ],
    [
      'a page that kept reloading itself (no restart)',
      hold({ because: 'reloading', page: null }),
      { restored: false, behind: null },
      'This page kept reloading itself, so its scripts and maps are held until you run them.',
    ],
  ])('%s', (_name, held, copy, text) => {
    expect(heldNoticeText(t, held, copy)).toBe(text);
  });

  it('offers to run the scripts, or to show a page held further as written', () => {
    expect(heldButtonText(t, hold())).toBe("Run the page's scripts");
    expect(heldButtonText(t, hold({ level: 'page' }))).toBe('Show the page as written');
  });
});
