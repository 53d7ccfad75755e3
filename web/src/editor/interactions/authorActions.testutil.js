// The author's next action for the property test of the interactions
// editor, drawn among those the model says the author can take now: the
// wizard's (authorWizardActions) and those around it (authorPageActions).
import fc from 'fast-check';
import { WIZARD_ACTIONS } from './authorWizardActions.testutil.js';
import { PAGE_ACTIONS } from './authorPageActions.testutil.js';
import { viewOf } from './authorModel.testutil.js';

// `choice` picks an action by weight, the other members are its
// parameters; `hurry`: the author takes the next action while the model's
// answers to this one are still on their way.
export const AUTHOR_STEP = fc.record({
  choice: fc.nat(),
  k: fc.nat({ max: 11 }),
  n: fc.integer({ min: 1, max: 40 }),
  yes: fc.boolean(),
  mostlyYes: fc.constantFrom(true, true, false),
  other: fc.boolean(),
  hurry: fc.constantFrom(false, false, false, true),
});

// An action's scope, the view it is taken in: the wizard's own unless it
// says otherwise.
const tagged = (list, scope) =>
  list.map(([weight, make]) => [
    weight,
    (r) => {
      const action = make(r);
      action.scope ??= scope;
      return action;
    },
  ]);
const AUTHOR_ACTIONS = [...tagged(WIZARD_ACTIONS, 'wizard'), ...PAGE_ACTIONS];

// While the wizard or the list is open, the author mostly works there; an
// action may weigh more in some states (`boost(m)`).
const FOCUS = { wizard: 4, list: 3 };
const weightIn = (m, weight, action) =>
  weight * (action.scope === viewOf(m) ? (FOCUS[action.scope] ?? 1) : 1) * (action.boost?.(m) ?? 1);

export function nextAction(m, step) {
  const open = AUTHOR_ACTIONS.map(([weight, make]) => [weight, make(step)])
    .filter(([, action]) => action.check(m))
    .map(([weight, action]) => [weightIn(m, weight, action), action]);
  let left = step.choice % open.reduce((sum, [weight]) => sum + weight, 0);
  for (const [weight, action] of open) {
    if (left < weight) return action;
    left -= weight;
  }
  throw new Error('No author action to take');
}
