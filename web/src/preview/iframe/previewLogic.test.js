// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { groupTriggers, pruneTriggeredOnce } from './interactions.js';
import { blockIdFromSelector } from './blockCommands.js';
import { anchorLabel } from './pageAnchors.js';
import { scrollTooltip } from './triggerIndicators.js';

describe('grouping triggers by their element', () => {
  const present = new Set(['heading-a', 'trigger-click']);
  const hasElement = (id) => present.has(id);

  it('keys click triggers by their own id and scroll triggers by their origin; the rest is missing', () => {
    const triggers = {
      'trigger-click': { type: 'click', action: 'action-1' },
      'trigger-1': { type: 'scroll', origin: 'heading-a', once: true },
      'trigger-2': { type: 'scroll', origin: 'heading-a' },
      'trigger-3': { type: 'scroll', origin: 'heading-gone' },
      'trigger-4': { type: 'scroll' },
    };
    expect(groupTriggers(triggers, hasElement)).toEqual({
      grouped: {
        'trigger-click': [{ type: 'click', action: 'action-1', triggerId: 'trigger-click' }],
        'heading-a': [
          { type: 'scroll', origin: 'heading-a', once: true, triggerId: 'trigger-1' },
          { type: 'scroll', origin: 'heading-a', triggerId: 'trigger-2' },
        ],
      },
      missing: ['trigger-3', 'trigger-4'],
    });
  });
});

describe('run-once memory on new interactions', () => {
  it.each([
    ['kept while the trigger exists and runs once', { h: [{ triggerId: 't1', once: true }] }, ['h-t1']],
    ['dropped when the trigger became every-time', { h: [{ triggerId: 't1', once: false }] }, []],
    ['dropped when the trigger is gone', { h: [{ triggerId: 't2', once: true }] }, []],
    ['dropped when the trigger moved to another element', { other: [{ triggerId: 't1', once: true }] }, []],
  ])('%s', (_name, grouped, expected) => {
    const memory = new Set(['h-t1']);
    pruneTriggeredOnce(grouped, memory);
    expect([...memory]).toEqual(expected);
  });
});

describe('texts', () => {
  it.each([
    ['[data-block-id="abc-1"]', 'abc-1'],
    ["[data-block-id='abc']", 'abc'],
    ['[data-block-id=abc]', 'abc'],
    ['[data-block-id]', ''],
    ['#other', null],
  ])('block id of selector %s', (selector, id) => {
    expect(blockIdFromSelector(selector)).toBe(id);
  });

  it.each([
    ['h2', 'h-1', ' Thirty characters in this head\u21AF ', 'Heading (Thirty characters in t...)'],
    ['h3', 'h-2', 'Exactly twenty-five chars', 'Heading (Exactly twenty-five chars)'],
    ['p', 'p-1', 'A paragraph longer than twenty-five', 'A paragraph longer tha...'],
    ['a', 'trigger-1', 'A link longer than twenty-five characters', 'Link (A link longer than twenty-five characters)'],
    ['a', 'trigger-2', ' \u21AF', 'Invisible link (trigger-2)'],
  ])('anchor label of %s %s', (tag, id, text, label) => {
    expect(anchorLabel(tag, id, text)).toBe(label);
  });

  it.each([
    [[{ name: ' Fly ' }], 'Trigger: Fly'],
    [[{ name: 'Fly' }, { name: '' }, { name: 'Zoom', once: true }], 'Triggers: Fly, Zoom (run once)'],
    [[{}], 'Triggers: '],
  ])('indicator tooltip %#', (triggers, title) => {
    expect(scrollTooltip(triggers)).toBe(title);
  });
});
