import { describe, expect, it } from 'vitest';
import { buildConfigValue } from './configValue.js';
import { configDocument } from '../testing/fixtures.js';

describe('buildConfigValue', () => {
  it.each([
    ['prod', 'codeEditor', false],
    ['prod', 'interactions', true],
    ['dev', 'codeEditor', true],
    ['prod', 'noSuchFlag', false],
    ['prod', 'toString', false],
  ])('in %s, %s is %s', (env, flag, expected) => {
    const value = buildConfigValue(configDocument(), env);
    expect(value.isFeatureEnabled(flag)).toBe(expected);
  });

  it('maps the document onto the members the editor reads', () => {
    const doc = configDocument();
    const value = buildConfigValue(doc, 'prod');
    expect(value).toMatchObject({
      blockType: doc.blocks,
      buildDate: '2026-01-30',
      config: doc,
      editor: doc.view.editor,
      env: 'prod',
      featureFlags: { codeEditor: false, interactions: true },
      featureType: doc.sideText.featureType,
      isDebug: false,
      isDev: false,
      model: doc.model,
      view: doc.view,
    });
  });

  it('gives an empty flag mapping for a document without flags', () => {
    const { featureFlags, ...doc } = configDocument();
    expect(buildConfigValue(doc, 'prod').featureFlags).toEqual({});
  });
});
