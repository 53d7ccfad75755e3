// What every author action of the property test shares: the action's name
// and parameters, and the rule for questions: an action that may drop a
// layer of the sidebar expects a question exactly when the model says one
// of those layers holds edits, so no action of the model can drop work
// without one.
import { expect } from 'vitest';
import { answerQuestion, question } from './authorSession.testutil.js';
import { holds } from './authorModel.testutil.js';

export class Command {
  constructor(name, params = {}) {
    this.name = name;
    this.params = params;
  }
  toString() {
    return `${this.name}(${JSON.stringify(this.params)})`;
  }
}

// Runs `act`; a question must then be asked exactly when `asks`, containing
// `text`, and is answered Yes or No. Gives whether the action went ahead.
export async function asking(act, { asks, text, yes }) {
  await act();
  if (!asks) {
    expect(question(), 'no question expected').toBeNull();
    return true;
  }
  expect(question() ?? '(no question)', 'a question expected').toContain(text);
  await answerQuestion(yes ? 'Yes' : 'No');
  return yes;
}

// `act` drops the layers `drops`: it asks first exactly when one of them
// holds edits.
export function dropping(m, act, drops, { text = DISCARD, yes }) {
  return asking(act, { asks: holds(m, drops), text, yes });
}

export const DISCARD = 'You have unsaved changes. Close without saving?';
export const STEP_DISCARD = 'Are you sure you want to discard changes?';
