import { describe, expect, it, vi } from 'vitest';
import { assembleTemplate } from '../../../../templates/assemble.mjs';
import { PageDef, normaliseDefinition } from './pageDef.js';
import { definitionToYaml, parseDefinitionText } from './yamlText.js';
import { triggerFaults } from './interactions.js';

describe('root forms', () => {
  const fields = 'title: Trip\ntheme: dark\nblocks:\n  - type: spacer\n    id: b1\n';
  const wrapped = `page:\n${fields.replace(/^/gm, '  ').trimEnd()}\n`;

  it.each([
    ['top-level form', fields, { title: 'Trip', theme: 'dark' }],
    ['wrapped form', wrapped, { title: 'Trip', theme: 'dark' }],
    ['"page:" with no value reads the root', `page:\n${fields}`, { title: 'Trip', page: null }],
    ['"page: 0" reads the root', `page: 0\n${fields}`, { title: 'Trip', page: 0 }],
    ['"page: \'\'" reads the root', `page: ''\n${fields}`, { title: 'Trip', page: '' }],
  ])('%s', (_label, text, expected) => {
    expect(parseDefinitionText(text)).toMatchObject(expected);
  });

  it('reads the blank page as a definition with no blocks', () => {
    const def = normaliseDefinition(parseDefinitionText(assembleTemplate('blank')));
    expect(def).toEqual({ locale: '', title: 'New Page', theme: 'default', blocks: [], version: '1.0' });
  });

  it('gives nothing for an empty text and throws on text that is not YAML', () => {
    expect(parseDefinitionText('')).toBeNull();
    expect(() => parseDefinitionText('title: [unclosed')).toThrow();
  });
});

describe('reading rules', () => {
  it.each([
    [
      'defaults fill absent members',
      {},
      { locale: '', title: 'New Page', theme: 'default', blocks: [], version: '2.0' },
    ],
    [
      'own values win',
      { title: 'T', theme: 'x', locale: 'fr-FR', version: '1.0' },
      { title: 'T', theme: 'x', locale: 'fr-FR', version: '1.0' },
    ],
    ['an empty favicon disappears', { favicon: '' }, { favicon: undefined }],
    ['a favicon path stays', { favicon: '/p/icon.png' }, { favicon: '/p/icon.png' }],
  ])('%s', (_label, def, expected) => {
    const read = normaliseDefinition(def, '2.0');
    for (const [key, value] of Object.entries(expected)) {
      if (value === undefined) expect(Object.hasOwn(read, key)).toBe(false);
      else expect(read[key]).toEqual(value);
    }
  });

  it('orders the leading fields and keeps other members in their order', () => {
    const read = normaliseDefinition({
      extra: 1,
      version: '1.0',
      triggers: {},
      blocks: [],
      title: 'T',
      favicon: 'f',
      zed: 2,
      actions: {},
      theme: 't',
      locale: 'l',
    });
    expect(Object.keys(read)).toEqual([
      'favicon',
      'locale',
      'title',
      'theme',
      'blocks',
      'actions',
      'triggers',
      'extra',
      'version',
      'zed',
    ]);
  });

  it('turns list-form actions into a map keyed by id', () => {
    const read = normaliseDefinition({
      actions: [
        { id: 'action-1', name: 'Fly', steps: [{ command: 'zoom' }], target: 'm1', concurrent: true },
        { id: 'action-2', name: 'Bare' },
        { id: 'action-3', name: 'Off', concurrent: false },
        { id: 'action-1', name: 'Later wins' },
      ],
    });
    expect(read.actions).toEqual({
      'action-1': { name: 'Later wins', steps: [], target: null },
      'action-2': { name: 'Bare', steps: [], target: null },
      'action-3': { name: 'Off', steps: [], target: null },
    });
    expect(Object.keys(read.actions)).toEqual(['action-1', 'action-2', 'action-3']);
  });

  it('turns list-form triggers into a map and makes once a boolean', () => {
    const read = normaliseDefinition({
      triggers: [
        { id: 'trigger-1', action: 'action-1', type: 'scroll', origin: 'heading-x', once: 1 },
        { id: 'trigger-2', action: 'action-1', type: 'click' },
      ],
    });
    expect(read.triggers).toEqual({
      'trigger-1': { action: 'action-1', type: 'scroll', origin: 'heading-x', once: true },
      'trigger-2': { action: 'action-1', type: 'click' },
    });
  });

  it('uses map-form actions unchanged', () => {
    const actions = { 'action-1': { name: 'A', steps: [], target: 'm', concurrent: false } };
    expect(normaliseDefinition({ actions }).actions).toBe(actions);
  });

  it('reads back what it writes', () => {
    const def = normaliseDefinition({ title: 'T', blocks: [{ type: 'centred', id: 'b', content: '# Hi\n\ntext' }] });
    const text = definitionToYaml(def);
    expect(text).toContain('version: "1.0"');
    expect(parseDefinitionText(text)).toEqual(def);
  });
});

describe('trigger checks', () => {
  const actions = { 'action-1': { steps: [], target: 'm' } };
  it.each([
    [{ action: 'action-1', type: 'scroll', origin: 'h' }, []],
    [{ action: 'action-1', type: 'click' }, []],
    [{ action: 'action-1', type: 'scroll' }, ['[PageDef] Trigger t missing origin']],
    [{ type: 'click' }, ['[PageDef] Trigger t missing action reference']],
    [{ action: 'action-1', origin: 'h' }, ['[PageDef] Trigger t missing type']],
    [{ action: 'action-1', type: 'hover', origin: 'h' }, ['[PageDef] Trigger t type unrecognised: hover']],
    [{ action: 'action-9', type: 'click' }, ['[PageDef] Trigger t references non-existent action: action-9']],
  ])('%j gives %j', (trigger, faults) => {
    expect(triggerFaults({ actions, triggers: { t: trigger } })).toEqual(faults);
  });

  it('reports faults through the diagnostic function and removes nothing', () => {
    const debug = vi.fn();
    const pageDef = new PageDef({ debug });
    const def = pageDef.setDefinition({ triggers: { t: { type: 'click' } } });
    expect(debug).toHaveBeenCalledWith('[PageDef] Trigger t missing action reference');
    expect(def.triggers).toEqual({ t: { type: 'click' } });
  });
});

describe('PageDef', () => {
  it('gives the default definition until one is set', () => {
    const pageDef = new PageDef({ version: '3.1' });
    expect(pageDef.getDefinition()).toEqual({
      locale: '',
      title: 'New Page',
      theme: 'default',
      blocks: [],
      version: '3.1',
    });
    expect(pageDef.getActions()).toEqual({});
  });

  it('returns a new top-level record that shares nested values', () => {
    const pageDef = new PageDef();
    const blocks = [{ type: 'spacer', id: 'a' }];
    pageDef.setDefinition({ title: 'T', blocks });
    const first = pageDef.getDefinition();
    expect(first).not.toBe(pageDef.getDefinition());
    expect(first.blocks).toBe(blocks);
    pageDef.setBlocks([]);
    expect(pageDef.getDefinition().blocks).toEqual([]);
  });
});
