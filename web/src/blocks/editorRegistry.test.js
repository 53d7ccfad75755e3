import { describe, expect, it } from 'vitest';
import { BLOCK_TYPE_MODULES, blockTypeRegistry } from './registry.js';
import { BLOCK_EDITORS, blockEditorRegistry } from './editorRegistry.js';

const { DEFAULT_BLOCK_TYPES } = blockTypeRegistry;
const { blockEditorForType, formFor } = blockEditorRegistry;

const roles = BLOCK_TYPE_MODULES.map((module) => module.role);

describe('editor registry', () => {
  it('has one editor entry for every registered block type and none besides', () => {
    expect(Object.keys(BLOCK_EDITORS).sort()).toEqual([...roles].sort());
  });

  it.each(roles)('%s declares every editor part', (role) => {
    const editor = BLOCK_EDITORS[role];
    for (const part of ['Form', 'convert', 'card', 'Skeleton']) expect(Object.keys(editor)).toContain(part);
    expect(editor.card).toMatchObject({
      key: expect.any(String),
      title: expect.any(String),
      description: expect.any(String),
    });
    expect(editor.card.Icon).toBeTruthy();
  });

  it('gives both side-text types the side-text parts, and unknown types none', () => {
    expect(blockEditorForType('sidetext-right', DEFAULT_BLOCK_TYPES)).toBe(BLOCK_EDITORS.sidetext);
    expect(blockEditorForType('other', DEFAULT_BLOCK_TYPES)).toBeUndefined();
    expect(formFor('other', DEFAULT_BLOCK_TYPES)).toBeNull();
    expect(formFor('centred', DEFAULT_BLOCK_TYPES)).toBe(BLOCK_EDITORS.centred.Form);
  });
});
