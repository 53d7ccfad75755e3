import { describe, expect, it } from 'vitest';
import {
  hashForHeadingId,
  hashForMediaName,
  hashString,
  isSchedulerMessage,
  ModelRequests,
  normaliseServerUrl,
  previewCommandFor,
  PreviewRequests,
} from './messages.js';

describe('string hash', () => {
  it.each([
    ['', '0'],
    ['abc', '96354'],
    ['a', '97'],
    // the running value passes 2^31 on the way
    ['hello world', '1794106052'],
    [
      'Tornwel Folvaren',
      String(
        (() => {
          let h = 0;
          for (const c of 'Tornwel Folvaren') h = (h * 31 + c.charCodeAt(0)) | 0;
          return h;
        })(),
      ),
    ],
    // one astral character is two code units: 0xD83D, 0xDDFA
    ['\u{1F5FA}', String(0xd83d * 31 + 0xddfa)],
  ])('hashString(%j) is %s', (text, expected) => {
    expect(hashString(text)).toBe(expected);
  });

  it('wraps to signed 32 bits and the name forms use the absolute value', () => {
    const text = 'zzzzzzzzzz';
    const signed = hashString(text);
    expect(Number(signed)).toBeLessThan(0);
    const abs = String(Math.abs(Number(signed)));
    expect(hashForMediaName(text)).toBe(abs.slice(0, 8));
    expect(hashForHeadingId(text)).toBe(Math.abs(Number(signed)).toString(36).slice(0, 8));
  });

  it('media codes are always eight digits: a smaller value gets leading zeros', () => {
    expect(hashForMediaName('abc')).toBe('00096354');
    expect(hashForMediaName('')).toBe('00000000');
    expect(hashForHeadingId('abc')).toBe((96354).toString(36));
  });
});

describe('server URL normaliser', () => {
  it.each([
    ['https://maps.example/', 'https://maps.example'],
    ['  https://maps.example/  ', 'https://maps.example'],
    ['https://maps.example//', 'https://maps.example/'],
    ['https://maps.example', 'https://maps.example'],
  ])('%j -> %j', (input, expected) => expect(normaliseServerUrl(input)).toBe(expected));
});

describe('envelopes and preview commands', () => {
  it.each([
    ['add_block', 'append'],
    ['code_change', 'replace'],
    ['edit_block', 'replace'],
    ['fetch_block', 'fetch'],
    ['move_block_down', 'move_down'],
    ['move_block_up', 'move_up'],
    ['remove_block', 'remove'],
    ['options_update', 'replace'],
    ['open_definition', 'replace'],
  ])('response %s goes to the preview as %s', (type, command) => expect(previewCommandFor(type)).toBe(command));

  it('builds worker requests', () => {
    expect(ModelRequests.removeBlock('b1')).toEqual({ type: 'remove_block', request: 'b1' });
    expect(ModelRequests.publish('/x.html', { page: 1 })).toEqual({
      type: 'publish',
      request: { publishFile: '/x.html', definition: { page: 1 } },
    });
    expect(ModelRequests.updateTheme('a{}', { d: 1 })).toEqual({
      type: 'update_theme_css',
      request: { css: 'a{}', definition: { d: 1 } },
    });
  });

  it('sends preview requests through the sender, holding interactions for the document', () => {
    const calls = [];
    const send = (...args) => calls.push(args);
    PreviewRequests.setInteractions(send, { a: 1 });
    PreviewRequests.zoomChange(send, 5);
    PreviewRequests.resetPreview(send);
    expect(calls).toEqual([
      [{ a: 1 }, 'set_interactions', true],
      [5, 'resolution'],
      [{}, 'reset_state'],
    ]);
  });

  it('recognises scheduler messages', () => {
    expect(isSchedulerMessage({ vscodeScheduleAsyncWork: 1 })).toBe(true);
    expect(isSchedulerMessage({ command: 'x' })).toBe(false);
    expect(isSchedulerMessage(null)).toBe(false);
  });
});
