import { describe, expect, it } from 'vitest';
import { FormActions, formStateOperations, formStateReducer, initialFormState } from './formState.js';

const busy = { blockForm: 'banner', formValues: { id: 'b1', type: 'banner' }, isDirty: true, currentBlockId: 'b1' };

function apply(state, call) {
  let next = state;
  const ops = formStateOperations((action) => {
    next = formStateReducer(next, action);
  });
  call(ops);
  return next;
}

describe('form state operations', () => {
  it.each([
    [
      'setFormAndValues',
      (o) => o.setFormAndValues('spacer', { height: 8 }),
      { blockForm: 'spacer', formValues: { height: 8 } },
    ],
    ['setBlockForm', (o) => o.setBlockForm('footer'), { blockForm: 'footer' }],
    ['setFormValues', (o) => o.setFormValues({}), { formValues: {} }],
    ['setIsDirty', (o) => o.setIsDirty(false), { isDirty: false }],
    ['setCurrentBlockId', (o) => o.setCurrentBlockId('x'), { currentBlockId: 'x' }],
    ['clearCurrentBlock', (o) => o.clearCurrentBlock(), { currentBlockId: null }],
    ['clearForm keeps isDirty', (o) => o.clearForm(), { blockForm: '', formValues: {}, currentBlockId: null }],
  ])('%s changes only what it names', (_name, call, changed) => {
    expect(apply(busy, call)).toEqual({ ...busy, ...changed });
  });

  it('leaves the state itself for an unknown action', () => {
    expect(formStateReducer(busy, { type: 'NOPE' })).toBe(busy);
  });

  it('starts with no form', () => {
    expect(initialFormState).toEqual({ blockForm: '', formValues: {}, isDirty: false, currentBlockId: null });
    expect(Object.values(FormActions)).toEqual([
      'SET_FORM_AND_VALUES',
      'SET_BLOCK_FORM',
      'SET_FORM_VALUES',
      'CLEAR_FORM',
      'SET_DIRTY',
      'SET_CURRENT_BLOCK_ID',
    ]);
  });
});
