import { describe, expect, it } from 'vitest';
import { t } from '../../i18n/translate.js';
import { belongsToCurrentBlock, effectivelyDirty, sharedDirty, submitButtonState } from './frameRules.js';

const base = {
  t,
  edit: false,
  dirty: false,
  isValid: true,
  hasFieldErrors: false,
  hasError: false,
  formValues: {},
  autoSubmit: false,
  autoSubmitted: false,
  isSubmitting: false,
  libSubmitting: false,
  shouldDisable: false,
  submitLabel: undefined,
  succeeded: false,
};

describe('submit button', () => {
  it.each([
    ['new, untouched', {}, { disabled: true, label: 'Add Block', color: 'primary' }],
    ['new, changed and valid', { dirty: true }, { disabled: false }],
    [
      'new, changed but invalid',
      { dirty: true, isValid: false, hasFieldErrors: true },
      { disabled: true, color: 'error', icon: 'error' },
    ],
    ['new, but the model stored it already', { formValues: { id: 'x' } }, { disabled: false }],
    ['new, after an automatic submit', { autoSubmitted: true }, { disabled: false }],
    ['edit, unchanged', { edit: true }, { disabled: true, label: 'Save Block' }],
    [
      'edit, changed though invalid',
      { edit: true, dirty: true, isValid: false, hasFieldErrors: true },
      { disabled: false, color: 'error' },
    ],
    ['shouldDisable wins', { dirty: true, shouldDisable: true }, { disabled: true }],
    ['library submit in progress', { dirty: true, libSubmitting: true }, { disabled: true, inProgress: true }],
    [
      'auto submit follows only isSubmitting',
      { dirty: true, autoSubmit: true, libSubmitting: true },
      { disabled: false, inProgress: false },
    ],
    ['server error colours it', { hasError: true }, { color: 'error', icon: 'error' }],
    ['own label', { submitLabel: 'Go' }, { label: 'Go' }],
    ['check mark after success', { succeeded: true, hasError: true }, { icon: 'check' }],
  ])('%s', (_name, change, expected) => {
    expect(submitButtonState({ ...base, ...change })).toMatchObject(expected);
  });
});

describe('dirtiness', () => {
  it.each([
    [{ ignoreDirty: true }, true],
    [{ fieldsDirty: true }, true],
    [{ interactionsSaved: true }, true],
    [{}, false],
  ])('effective dirtiness of %j is %s', (input, expected) => {
    expect(effectivelyDirty(input)).toBe(expected);
  });

  it.each([
    [{ interactionsHaveChanges: true }, true],
    [{ fieldsDirty: true }, true],
    [{ ignoreDirty: true }, false],
  ])('shared dirtiness of %j is %s', (input, expected) => {
    expect(sharedDirty(input)).toBe(expected);
  });

  it.each([
    [{ formValues: { id: 'a' }, currentBlockId: 'a' }, true],
    [{ formValues: { id: 'a' }, currentBlockId: 'b' }, false],
    [{ formValues: {}, defaultValues: { id: 'a' }, currentBlockId: 'a' }, true],
    [{ formValues: {}, defaultValues: { id: '' }, currentBlockId: null }, true],
    [{ formValues: {}, currentBlockId: 'a' }, false],
  ])('form %j belongs to the current block: %s', (input, expected) => {
    expect(belongsToCurrentBlock(input)).toBe(expected);
  });
});
