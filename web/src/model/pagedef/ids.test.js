import { describe, expect, it } from 'vitest';
import { createUniqueId, nextMarkerId, nextNumberedId, randomUuid } from './ids.js';

describe('identifiers', () => {
  it('draws version 4 UUIDs in lower-case hexadecimal', () => {
    for (let i = 0; i < 50; i++) {
      expect(randomUuid()).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    }
  });

  it('draws again while the id is already issued, and records it', () => {
    const issued = new Set(['a', 'b']);
    const draws = ['a', 'b', 'c'];
    expect(createUniqueId(issued, () => draws.shift())).toBe('c');
    expect(issued.has('c')).toBe(true);
  });

  it.each([
    ['action-', [], 'action-1'],
    ['action-', ['action-1', 'action-7', 'action-3'], 'action-8'],
    ['trigger-', ['trigger-2', 'trigger-x', 'trigger-10a', 'xtrigger-50', 'action-9'], 'trigger-3'],
    ['action-', ['action-', 'action-01'], 'action-2'],
  ])('next %s id after %j is %s', (prefix, ids, expected) => {
    expect(nextNumberedId(prefix, ids)).toBe(expected);
  });

  it('counts marker numbers over the marker steps of actions aimed at one map', () => {
    const marker = (id, command = 'show-marker') => ({ command, params: {}, meta: { markerId: id } });
    const actions = {
      a: {
        target: 'm1',
        steps: [marker('marker-2'), marker('marker-4', 'hide-marker'), { command: 'pan', params: {} }],
      },
      b: { target: 'm2', steps: [marker('marker-9')] },
      c: { target: 'm1', steps: [marker('marker-9', 'zoom')] },
    };
    expect(nextMarkerId(actions, 'm1')).toBe('marker-5');
    expect(nextMarkerId(actions, 'm2')).toBe('marker-10');
    expect(nextMarkerId(actions, 'm3')).toBe('marker-1');
  });
});
